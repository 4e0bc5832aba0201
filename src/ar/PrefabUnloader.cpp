/*
 * Brings a loaded experience into the app: it starts the background music if wanted, scales the
 * object to the target, offers its instruction text and then grows it in on the tracked target.
 * Start does the set-up in one go and hands the rest to MoveAssetsToTarget, a task that runs
 * across frames. The flag animationDone is false while that task runs and true once it has
 * finished.
 */
#include "ar/PrefabUnloader.h"

#include "ar/ARPanel.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/audio/AudioSource.h"

void PrefabUnloader::Describe(engine::TypeBuilder<PrefabUnloader>& t) {
    PAGELUME_FIELDS(t, categories, experienceInstruction, playBGMusic);
}

std::vector<std::string> PrefabUnloader::GetIDString() const {
    std::vector<std::string> ids;
    ids.reserve(categories.size());
    for (const auto& category : categories) ids.push_back(category.series);
    return ids;
}

void PrefabUnloader::Start() {
    if (playBGMusic)
        if (engine::AudioSource* music = SoundManager::BgAudSrc()) music->Play();
    // Without the app (an experience scene opened on its own) it stays where its scene put it.
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    if (engine::Scene* scene = sceneObject().scene()) GameManager::currentSceneName = scene->name();
    // Has to precede the task, which takes the scale it finds as the full size to grow to.
    transform().SetLocalScale(transform().localScale() * manager->TargetSizeMultiplier());
    if (ARPanel* panel = ARPanel::Instance; panel && !experienceInstruction.empty()) {
        panel->ShowExpInfoButton(true);
        panel->SetExpInfoDesc(experienceInstruction);
    }
    StartTask(MoveAssetsToTarget(&sceneObject()));
}

engine::FrameTask PrefabUnloader::MoveAssetsToTarget(engine::SceneObject* go) {
    animationDone = false;
    GameManager* manager = GameManager::Instance();
    engine::Transform& root = go->transform();
    // With no current target the parent is null, which leaves the object at the top level of its
    // scene.
    root.SetParent(manager ? manager->CurrentTrackableTrasform() : nullptr, true);
    const engine::AnimationCurve curve = manager ? manager->animationCurve : engine::AnimationCurve{};
    // The curve's start value is used on all three axes, so a curve starting at 0 puts the object
    // at its parent's origin.
    root.SetLocalPosition(engine::Vector3(1, 1, 1) * curve.Evaluate(0));
    root.SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    // Read after the re-parenting, which can change the local scale. Each frame multiplies this
    // fixed value, so steps do not compound: a base of 2 and a curve value of 0.5 give 1 on any
    // frame.
    const engine::Vector3 baseScale = root.localScale();
    // Single-precision steps, as the grow-in has always counted: 30 frames, the
    // curve evaluated at 0 .. about 0.96667 and never at exactly 1.
    float t = 0;
    do {
        root.SetLocalScale(baseScale * curve.Evaluate(t));
        co_await engine::NextFrame();
        t += 0.033333335f;
    } while (t <= 1.0f);
    animationDone = true;
}
