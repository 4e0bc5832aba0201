#pragma once
// A picture on a canvas, tinted by its colour, stretched over its rectangle.
#include <memory>

#include "platform/engine/ui/Graphic.h"

namespace engine {

class Sprite;

class Image final : public Graphic {
public:
    static void Describe(TypeBuilder<Image>& t);

    /// The picture; none draws the colour alone.
    std::shared_ptr<Sprite> sprite;
    /// The share drawn, 0..1, filled from the left (1: the whole picture).
    float fillAmount = 1;
};

}  // namespace engine
