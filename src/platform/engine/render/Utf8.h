#pragma once
// UTF-8 decoding for text layout.
#include <cstddef>
#include <string_view>

namespace engine {

/// Decodes the character starting at text[offset] and advances offset past it;
/// a malformed byte reads as U+FFFD and is skipped alone, so bad input never stalls.
char32_t NextUtf8(std::string_view text, std::size_t& offset);

}  // namespace engine
