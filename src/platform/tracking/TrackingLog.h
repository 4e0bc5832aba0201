#pragma once
// The library's diagnostic lines; the host (the engine) may route them to its own log.
#include <functional>
#include <string>

namespace tracking {

/// Severity of a diagnostic line.
enum class LogLevel { Info, Warning, Error };

/// Receives every diagnostic line; called from whichever thread logs.
using LogSink = std::function<void(LogLevel, const std::string&)>;

/// Replaces the sink (an empty sink restores the default, which writes to standard error).
void SetLogSink(LogSink sink);

/// Writes one informational line.
void LogInfo(const std::string& message);

/// Writes one warning line.
void LogWarning(const std::string& message);

/// Writes one error line.
void LogError(const std::string& message);

}  // namespace tracking
