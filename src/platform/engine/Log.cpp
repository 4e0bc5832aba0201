/*
 * Sends each line, under one mutex, to the most recently registered capture, to standard error
 * unless that capture is silent, and to the log file when one is open. Captures enter a shared
 * list on construction and leave it on destruction.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine {
namespace {

// Guards the stream, the capture list and the lines inside each capture. It is not recursive, so
// code holding it must not log.
std::mutex logMutex;
std::ofstream logFile;
std::vector<LogCapture*> captures;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        default: return "";
    }
}

}  // namespace

void WriteLogLine(LogLevel level, std::string_view message) {
    std::lock_guard lock(logMutex);
    bool silent = false;
    if (!captures.empty()) {
        captures.back()->lines_.push_back({level, std::string(message)});
        silent = captures.back()->silent_;
    }
    if (!silent) std::cerr << Prefix(level) << message << '\n';
    // Silence does not apply to the file. endl flushes each line, so the file stays current if the
    // process dies.
    if (logFile.is_open()) logFile << Prefix(level) << message << std::endl;
}

void Log(std::string_view message) { WriteLogLine(LogLevel::Info, message); }
void LogWarning(std::string_view message) { WriteLogLine(LogLevel::Warning, message); }
void LogError(std::string_view message) { WriteLogLine(LogLevel::Error, message); }

void SetLogFile(const std::string& path) {
    std::lock_guard lock(logMutex);
    if (logFile.is_open()) logFile.close();
    if (!path.empty()) logFile.open(path, std::ios::app);
    // Written directly because LogError would lock logMutex again while it is held here.
    if (!path.empty() && !logFile.is_open()) std::cerr << "error: cannot open log file " << path << '\n';
}

LogCapture::LogCapture(bool silent) : silent_(silent) {
    std::lock_guard lock(logMutex);
    captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(logMutex);
    // Removed by value rather than popped, so captures may end in any order.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(logMutex);
    return lines_;
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(logMutex);
    // An empty fragment is found in every text, so the default counts all lines of the level.
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(logMutex);
    lines_.clear();
}

}  // namespace engine
