#pragma once
// The tints a control gives its target graphic in each of its states.
#include "platform/engine/Color.h"
#include "platform/engine/TypeBuilder.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    static void Describe(TypeBuilder<ColorBlock>& t) { PAGELUME_FIELDS(t, normalColor, pressedColor, disabledColor); }
};

}  // namespace engine
