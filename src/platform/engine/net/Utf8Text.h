#pragma once
// Turning received bytes into valid UTF-8 text.
#include <string>
#include <string_view>

namespace engine {

/// Decodes bytes as UTF-8 text: drops a leading byte-order mark and replaces
/// each invalid sequence with U+FFFD, so the result is always valid UTF-8.
class Utf8Text {
public:
    /// The valid text for `bytes`.
    static std::string Decode(std::string_view bytes);
};

}  // namespace engine
