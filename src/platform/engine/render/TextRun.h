#pragma once
// A piece of text drawn in one style: the unit rich-text markup is parsed into
// and text layout works on.
#include <optional>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/render/Font.h"

namespace engine {

/// How a run differs from its label's defaults.
struct TextStyle {
    FontStyle font;
    std::optional<Color> color;  ///< empty: the label's colour
    /// The run's size is labelSize * sizeScale + sizeOffset (so nested relative
    /// and absolute size changes compose and auto-sizing still scales relative ones).
    float sizeScale = 1;
    float sizeOffset = 0;
    int link = -1;  ///< index of the link the run belongs to, -1 for none

    float SizeFor(float labelSize) const { return labelSize * sizeScale + sizeOffset; }
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

/// Text (UTF-8) in one style.
struct TextRun {
    std::string text;
    TextStyle style;
};

}  // namespace engine
