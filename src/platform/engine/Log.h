#pragma once
// The platform log: lines to standard error, optionally to a file, and to any
// active LogCapture (tests). Safe to call from worker threads.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// Writes an information line.
void Log(std::string_view message);
/// Writes a warning line.
void LogWarning(std::string_view message);
/// Writes an error line.
void LogError(std::string_view message);
/// Also writes every line to this file (appending); an empty path stops that.
void SetLogFile(const std::string& path);

/// One captured line.
struct LogLine {
    LogLevel level;
    std::string text;
};

/// Records every line written while it lives; when silent, the lines do not reach
/// standard error. Captures nest: the innermost one decides silence.
class LogCapture {
public:
    explicit LogCapture(bool silent = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The lines captured so far.
    std::vector<LogLine> Lines() const;
    /// Number of lines of this level whose text contains the fragment.
    int Count(LogLevel level, std::string_view fragment = {}) const;
    /// True when a line of this level contains the fragment.
    bool Contains(LogLevel level, std::string_view fragment) const { return Count(level, fragment) > 0; }
    /// Forgets the lines captured so far.
    void Clear();

private:
    friend void WriteLogLine(LogLevel, std::string_view);
    bool silent_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
