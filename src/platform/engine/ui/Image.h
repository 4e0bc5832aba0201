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
};

}  // namespace engine
