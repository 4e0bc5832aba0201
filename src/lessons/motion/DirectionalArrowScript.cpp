/*
 * Samples a smooth curve through the anchor children once, then sends an arrow head along it in an
 * endless frame task that drops fading marks. Awake fills path_, which is only read afterwards, so
 * anchors moved later do not reshape the curve. The samples stay in the local space of points and
 * become world positions on use, so the path moves with that object. Each enabling starts a fresh
 * container for the marks and a new run from the first sample.
 */
#include "lessons/motion/DirectionalArrowScript.h"

#include <algorithm>

#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Renderer.h"

namespace {

constexpr float kHandleReach = 0.1f;
constexpr float kArrived = 0.000001f;

struct Anchor {
    engine::Vector3 pivot, firstHandle, secondHandle;
};

// The two handles lie opposite each other on the child's turned x axis, so the curves meeting at
// an anchor share a tangent there and join without a corner.
Anchor AnchorOf(const engine::Transform& child) {
    const engine::Vector3 pivot = child.localPosition();
    const engine::Vector3 reach = child.localRotation() * engine::Vector3(kHandleReach, 0, 0);
    return {pivot, pivot - reach, pivot + reach};
}

// De Casteljau: repeated linear interpolation of the four control points.
engine::Vector3 Bezier(const Anchor& a, const Anchor& b, float t) {
    const engine::Vector3 p01 = glm::mix(a.pivot, a.secondHandle, t), p12 = glm::mix(a.secondHandle, b.firstHandle, t),
                          p23 = glm::mix(b.firstHandle, b.pivot, t);
    const engine::Vector3 p012 = glm::mix(p01, p12, t), p123 = glm::mix(p12, p23, t);
    return glm::mix(p012, p123, t);
}

void Tint(engine::SceneObject& object, engine::Color color) {
    for (engine::Renderer* renderer : object.GetComponentsInChildren<engine::Renderer>(true))
        if (engine::Material* material = renderer->material()) material->SetColor("_Color", color);
}

// Lands exactly on the target when the step would reach or pass it. A zero gap also returns here,
// before the division by distance.
engine::Vector3 MoveTowards(engine::Vector3 from, engine::Vector3 to, float step) {
    const engine::Vector3 gap = to - from;
    const float distance = glm::length(gap);
    return distance <= std::max(step, 0.0f) ? to : from + gap / distance * step;
}

}  // namespace

void DirectionalArrowScript::Awake() {
    if (arrowHead) {
        engine::Transform& head = arrowHead->transform();
        // Multiplies the current scale, so it belongs in Awake: repeated at every enabling, the
        // head would grow each time.
        head.SetLocalScale(head.localScale() * arrowHeadSizeMultiplier);
        Tint(*arrowHead, arrowHeadColor);
    }
    SamplePath();
}

void DirectionalArrowScript::SamplePath() {
    path_.clear();
    if (!points) return;
    std::vector<Anchor> anchors;
    for (const engine::Transform* child : points->transform().children()) anchors.push_back(AnchorOf(*child));
    // The setting counts the samples between two anchors: with 2, steps is 3 and t takes 0, 1/3,
    // 2/3 and 1. A negative setting counts as 0, which leaves just the anchors.
    const int steps = std::max(noOfPointsPerCurve, 0) + 1;
    for (std::size_t i = 0; i + 1 < anchors.size(); ++i)
        for (int j = 0; j <= steps; ++j) {
            const engine::Vector3 sample = Bezier(anchors[i], anchors[i + 1], static_cast<float>(j) / static_cast<float>(steps));
            // A repeated point would give the head no direction to look in.
            if (path_.empty() || sample != path_.back()) path_.push_back(sample);
        }
}

// Needs an index below path_.size(); a path that is not empty also means points was set when it
// was sampled.
engine::Vector3 DirectionalArrowScript::PathPoint(std::size_t index) const {
    return points->transform().TransformPoint(path_[index]);
}

void DirectionalArrowScript::OnEnable() {
    // Disabling stops the fade tasks, so marks left from the last run would stay for good; they go
    // with their container.
    if (tails_) engine::Destroy(tails_.get());
    tails_ = &engine::CreateObject("ArrowTails", &transform());
    if (!arrowHead || path_.empty()) return;
    arrowHead->transform().SetPosition(PathPoint(0));
    // With a single sample the head just stands on it.
    if (path_.size() > 1) StartTask(Follow());
}

engine::FrameTask DirectionalArrowScript::Follow() {
    engine::Transform& head = arrowHead->transform();
    while (true) {
        for (std::size_t i = 1; i < path_.size(); ++i) {
            SpawnTailMark();
            const engine::Vector3 target = PathPoint(i);
            head.LookAt(target);
            while (glm::distance(head.position(), target) > kArrived) {
                head.SetPosition(MoveTowards(head.position(), target, speed * ExperienceScale() * engine::Time::deltaTime()));
                co_await engine::NextFrame();
            }
        }
        SpawnTailMark();
        head.SetPosition(PathPoint(0));
        // Makes the endless loop yield at least once per lap, even if no target needed a frame to
        // reach.
        co_await engine::NextFrame();
    }
}

void DirectionalArrowScript::SpawnTailMark() {
    if (!arrowTail || !tails_) return;
    engine::SceneObject* mark = engine::Instantiate(*arrowTail, &tails_->transform());
    if (!mark) return;
    mark->SetActive(true);
    mark->transform().SetPosition(arrowHead->transform().position());
    mark->transform().SetLocalScale(arrowHead->transform().localScale());
    Tint(*mark, arrowTailColor);
    StartTask(FadeTailMark(mark));
}

engine::FrameTask DirectionalArrowScript::FadeTailMark(engine::Ref<engine::SceneObject> mark) {
    co_await engine::Seconds(0.5f);
    // A mark starts at the head's scale and loses a tenth of it per frame, so it is gone about ten
    // frames after the half second. Both references are tested again after each wait, since either
    // object may have been destroyed meanwhile.
    while (mark && arrowHead && mark->transform().localScale().x > 0.01f) {
        engine::Transform& t = mark->transform();
        t.SetLocalScale(t.localScale() - 0.1f * arrowHead->transform().localScale());
        co_await engine::NextFrame();
    }
    if (mark) engine::Destroy(mark.get());
}

// The experience's own scale (the grown-in root that carries its unloader), so
// the head keeps its pace relative to the page.
float DirectionalArrowScript::ExperienceScale() const {
    engine::Transform* root = &transform();
    for (engine::Transform* t = &transform(); t; t = t->parent()) {
        // If no ancestor carries the unloader, the walk ends at the topmost one and its scale is
        // used.
        root = t;
        if (t->sceneObject().GetComponent("PrefabUnloader")) break;
    }
    return root->localScale().x;
}
