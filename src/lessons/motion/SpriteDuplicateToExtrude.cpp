/*
 * Spreads the building of the stack over frames. Awake prepares the sprite and starts Extrude,
 * which calls AddCopy twice a step, then waits a frame. The copies are children of this object, so
 * they share its tilt.
 */
#include "lessons/motion/SpriteDuplicateToExtrude.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/SpriteRenderer.h"

namespace {
constexpr float kLayerGap = 0.0001f;
}

void SpriteDuplicateToExtrude::Awake() {
    auto* sprite = sceneObject().GetComponent<engine::SpriteRenderer>();
    // Extrude and AddCopy use the renderer unchecked, relying on this test before the task starts.
    if (!sprite || !sprite->sprite) return;
    sprite->color = engine::Color::Black();
    transform().Rotate(engine::Vector3(1, 1, 0));
    StartTask(Extrude());
}

engine::FrameTask SpriteDuplicateToExtrude::Extrude() {
    const auto* sprite = sceneObject().GetComponent<engine::SpriteRenderer>();
    const std::shared_ptr<engine::Material> ownMaterial = sprite->sharedMaterial();
    engine::Ref<engine::SpriteRenderer> previousRear;
    // The bound is inclusive: depth 1 takes two steps and adds four copies, at ±0.0001 and
    // ±0.0002. A negative depth adds none.
    for (int i = 0; i <= depth; ++i) {
        const float offset = static_cast<float>(i + 1) * kLayerGap;
        AddCopy(-offset);
        engine::SpriteRenderer* rear = AddCopy(offset);
        if (theMaterial) rear->SetSharedMaterial(theMaterial);
        // Empty on the first step. The last rear copy has no successor, so it keeps theMaterial
        // when the loop ends.
        if (previousRear) previousRear->SetSharedMaterial(ownMaterial);
        previousRear = rear;
        co_await engine::NextFrame();
    }
}

// A black copy of the sprite, offset along its forward axis (negative: toward
// the side the sprite shows, in front of it).
engine::SpriteRenderer* SpriteDuplicateToExtrude::AddCopy(float offset) {
    const auto* sprite = sceneObject().GetComponent<engine::SpriteRenderer>();
    engine::SceneObject& copy = engine::CreateObject("depth", &transform());
    copy.transform().SetLocalPosition(engine::Vector3(0, 0, offset));
    auto* renderer = copy.AddComponent<engine::SpriteRenderer>();
    renderer->sprite = sprite->sprite;
    renderer->color = engine::Color::Black();
    renderer->SetSharedMaterial(sprite->sharedMaterial());
    return renderer;
}
