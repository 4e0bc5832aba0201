#pragma once
// The tints a control gives its target graphic in each of its states.
#include "platform/engine/Color.h"

namespace engine {

template <class T>
class TypeBuilder;

struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    static void Describe(TypeBuilder<ColorBlock>& t);
};

}  // namespace engine
