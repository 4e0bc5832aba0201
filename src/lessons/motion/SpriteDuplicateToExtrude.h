#pragma once
// Gives a flat sprite apparent thickness: the sprite turns black and slightly
// askew, then, one step a frame, pairs of black copies named "depth" stack in
// front of and behind it. The newest rear copy wears theMaterial; each earlier
// one goes back to the sprite's own material.
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Material.h"

namespace engine {
class SpriteRenderer;
}

class SpriteDuplicateToExtrude final : public engine::Behaviour {
public:
    int depth = 1;
    std::shared_ptr<engine::Material> theMaterial;

    void Awake() override;
    static void Describe(engine::TypeBuilder<SpriteDuplicateToExtrude>& t) { PAGELUME_FIELDS(t, depth, theMaterial); }

private:
    engine::FrameTask Extrude();
    engine::SpriteRenderer* AddCopy(float offset);
};
