#pragma once
// A callout: a tap on its target part draws a leader line vertex by vertex, then
// shows a screen caption at the line's end. It draws once per experience.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/ui/RectTransform.h"

class CalloutLineLabel final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<CalloutLineLabel>& t);

    /// Editor-set: the caption (on a screen canvas) and the part to tap.
    engine::Ref<engine::SceneObject> label;
    engine::Ref<engine::SceneObject> target;
    /// Editor-set: lines per second (the whole line takes about 1 / speed seconds).
    float speed = 1;
    engine::Ref<engine::LineRenderer> lineRenderer;
    /// The line's authored vertices (this object's local space).
    std::vector<engine::Vector3> positions;
    bool isPlaying = false;
    engine::Ref<engine::RectTransform> labelRect;

    void Start() override;
    void Update() override;

private:
    void StartCallout();
    void PlaceLabel();
    engine::FrameTask DrawLine();
};
