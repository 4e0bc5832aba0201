#pragma once
// The kind of publication an experience belongs to.
#include <cstdint>

enum class Publication : std::int32_t { Book = 0 };
