/*
 * Start takes over the line renderer's vertices and empties the line, so nothing shows until a
 * touch hits the target. That touch starts one task, which redraws the stored vertices segment by
 * segment over several frames and activates the label at the end. From then on Update repositions
 * the label each frame.
 */
#include "toolkit/CalloutLineLabel.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Camera.h"

void CalloutLineLabel::Describe(engine::TypeBuilder<CalloutLineLabel>& t) {
    t.Field("enabled", &CalloutLineLabel::enabled);
    PAGELUME_FIELDS(t, label, target, speed);
}

void CalloutLineLabel::Start() {
    if (label) {
        label->SetActive(false);
        labelRect = label->GetComponent<engine::RectTransform>();
    }
    lineRenderer = sceneObject().GetComponent<engine::LineRenderer>();
    if (!lineRenderer) return;
    // The copy must come before the count is set to zero, since DrawLine and PlaceLabel both work
    // from it.
    positions = lineRenderer->positions;
    lineRenderer->SetPositionCount(0);
}

void CalloutLineLabel::Update() {
    engine::Camera* camera = engine::Camera::main();
    if (camera && engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
        const auto ray = camera->ScreenPointToRay(engine::Vector3(engine::Input::GetTouch(0).position, 0));
        const auto hit = engine::Physics::Raycast(ray);
        if (hit && target && &hit->collider->sceneObject() == target.get()) StartCallout();
    }
    if (label && label->activeSelf()) PlaceLabel();
}

void CalloutLineLabel::PlaceLabel() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !labelRect || positions.empty()) return;
    // The last vertex is in local space, so it goes through this object's transform before
    // projection. Repeating this each frame keeps the label on the line's end as the camera moves.
    const engine::Vector3 screen = camera->WorldToScreenPoint(transform().TransformPoint(positions.back()));
    labelRect->SetAnchoredPosition({screen.x / 2, screen.y / 2});
}

void CalloutLineLabel::StartCallout() {
    // Nothing here sets isPlaying back, so later taps on the target end at this check.
    if (isPlaying || !lineRenderer) return;
    isPlaying = true;
    lineRenderer->SetPositionCount(0);
    StartTask(DrawLine());
}

engine::FrameTask CalloutLineLabel::DrawLine() {
    const int n = static_cast<int>(positions.size());
    if (n == 0 || !lineRenderer) co_return;
    lineRenderer->SetPositionCount(1);
    lineRenderer->SetPosition(0, positions[0]);  // the line starts at its first authored vertex
    for (int i = 1; i < n; ++i) {
        lineRenderer->SetPositionCount(i + 1);
        const engine::Vector3 start = lineRenderer->GetPosition(i - 1);
        // The new vertex starts on top of the previous one, so the segment grows from zero length.
        lineRenderer->SetPosition(i, start);
        float counter = 0;
        while (true) {
            counter += engine::Time::deltaTime();
            if (glm::distance(lineRenderer->GetPosition(i), positions[i]) < 0.01f) break;
            // Segments get equal time whatever their length: with 5 vertices and speed 1, t
            // reaches 1 after 0.25 seconds.
            const float t = std::min(counter * speed * static_cast<float>(n - 1), 1.0f);
            lineRenderer->SetPosition(i, glm::mix(start, positions[i], t));
            co_await engine::NextFrame();
            // The renderer may have gone during the wait, so it is checked again before use.
            if (!lineRenderer) co_return;
        }
        lineRenderer->SetPosition(i, positions[i]);
    }
    if (label) label->SetActive(true);
}
