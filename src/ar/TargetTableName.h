#pragma once
// The key under which the target table holds an image target: its name in upper
// case (target names are written in ASCII).
#include <string>

#include "core/CaseFolding.h"

inline std::string TargetTableName(std::string targetName) { return CaseFolding::AsciiUpper(std::move(targetName)); }
