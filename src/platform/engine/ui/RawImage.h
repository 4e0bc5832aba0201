#pragma once
// A texture on a canvas as it is (a render texture, a camera picture), the part
// given by uvRect stretched over the rectangle.
#include <memory>

#include "platform/engine/ui/Graphic.h"

namespace engine {

class Texture;

class RawImage final : public Graphic {
public:
    static void Describe(TypeBuilder<RawImage>& t);

    std::shared_ptr<Texture> texture;
    /// The part of the texture shown: x, y, width, height in 0..1.
    Vector4 uvRect{0, 0, 1, 1};
};

}  // namespace engine
