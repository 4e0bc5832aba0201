#pragma once
// A picture on a canvas, tinted by its colour, stretched over its rectangle.
#include <memory>

#include "platform/engine/Asset.h"
#include "platform/engine/ui/Graphic.h"

namespace engine {

class Image final : public Graphic {
public:
    static void Describe(TypeBuilder<Image>& t);

    /// The picture (a sprite asset; drawn by the renderer); none draws the colour alone.
    std::shared_ptr<Asset> sprite;
};

}  // namespace engine
