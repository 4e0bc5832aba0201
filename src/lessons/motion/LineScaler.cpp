/*
 * Sets the line's widths each frame from those recorded at Start. Scaling the recorded widths, not
 * the current ones, keeps the scale from compounding: 0.2 at scale 0.5 stays 0.1 in every frame.
 */
#include "lessons/motion/LineScaler.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/LineRenderer.h"

void LineScaler::Start() {
    if (const auto* line = sceneObject().GetComponent<engine::LineRenderer>()) {
        startWidth_ = line->startWidth;
        endWidth_ = line->endWidth;
    }
}

void LineScaler::Update() {
    auto* line = sceneObject().GetComponent<engine::LineRenderer>();
    if (!line) return;
    const float scale = transform().lossyScale().x;
    line->startWidth = startWidth_ * scale;
    line->endWidth = endWidth_ * scale;
}
