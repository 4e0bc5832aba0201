/*
 * Sends each line to the installed sink or, with none installed, to standard error behind a
 * severity prefix. One mutex guards both the sink and the writing, so lines logged by several
 * threads come out whole and one at a time.
 */
#include "platform/tracking/TrackingLog.h"

#include <iostream>
#include <mutex>

namespace tracking {
namespace {

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

LogSink& Sink() {
    static LogSink sink;
    return sink;
}

void Write(LogLevel level, const std::string& message) {
    // Held while the sink runs, and the mutex is not recursive, so a sink must not log or call
    // SetLogSink itself.
    std::lock_guard lock(SinkMutex());
    if (Sink()) {
        Sink()(level, message);
        return;
    }
    static const char* prefixes[] = {"", "warning: ", "error: "};
    std::cerr << "[tracking] " << prefixes[static_cast<int>(level)] << message << "\n";
}

}  // namespace

void SetLogSink(LogSink sink) {
    std::lock_guard lock(SinkMutex());
    Sink() = std::move(sink);
}

void LogInfo(const std::string& message) { Write(LogLevel::Info, message); }
void LogWarning(const std::string& message) { Write(LogLevel::Warning, message); }
void LogError(const std::string& message) { Write(LogLevel::Error, message); }

}  // namespace tracking
