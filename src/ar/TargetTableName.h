#pragma once
// The key under which the target table holds an image target: its name in upper
// case (target names are written in ASCII).
#include <string>

inline std::string TargetTableName(std::string targetName) {
    for (char& c : targetName)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return targetName;
}
