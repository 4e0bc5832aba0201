/*
 * Hands the line renderer its circle points once, at Start, so later changes to radius or
 * pointCount do not redraw it.
 */
#include "lessons/motion/CircleLine.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/render/LineCircle.h"
#include "platform/engine/render/LineRenderer.h"

void CircleLine::Start() {
    auto* line = sceneObject().GetComponent<engine::LineRenderer>();
    if (!line) return;
    line->useWorldSpace = false;
    line->SetPositions(engine::CirclePoints(radius, pointCount, 20));
}
