#pragma once
// Four buttons paint a body: RedColor, VioletColor, YellowColor and GreenColor put
// material 0, 1, 2 or 3 of BodyColorMat on the object's renderer.
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Material.h"

class ChangeColor final : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Material>> BodyColorMat;

    void RedColor() { UseMaterial(0); }
    void VioletColor() { UseMaterial(1); }
    void YellowColor() { UseMaterial(2); }
    void GreenColor() { UseMaterial(3); }
    static void Describe(engine::TypeBuilder<ChangeColor>& t) {
        PAGELUME_FIELDS(t, BodyColorMat);
        PAGELUME_OPERATIONS(t, RedColor, VioletColor, YellowColor, GreenColor);
    }

private:
    /// A list shorter than the index leaves the body as it is.
    void UseMaterial(std::size_t index);
};
