#pragma once
// Tracking states of a target as the app names them.
#include <cstdint>

enum class ARStates : std::int32_t { TRACKED = 0, NOT_DETECTED = 1 };
