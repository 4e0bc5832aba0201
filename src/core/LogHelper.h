#pragma once
// Logging hooks left in the code for debugging; they write nothing.
#include <cstddef>
#include <string>

struct LogHelper {
    /// Does nothing.
    template <class T>
    static void Log(const T&) {}
    /// Does nothing.
    template <class T = std::nullptr_t>
    static void Trace(const T& = T(), int = 0, const std::string& = "", const std::string& = "") {}
};
