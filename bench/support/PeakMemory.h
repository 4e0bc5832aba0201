#pragma once
// The process's peak resident memory, for benchmarks that report it (Linux).
#include <fstream>
#include <string>

namespace bench {

/// Resets the peak resident size to the current one.
inline void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

/// The peak resident size in megabytes since start or the last reset.
inline double PeakMemoryMB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

}  // namespace bench
