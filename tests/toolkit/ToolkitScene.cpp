/*
 * Builds the world shared by the speech and game tests: the constructor registers component types,
 * fixes the random seed and adds a camera and, on request, a sound manager. The other methods
 * create objects, clips, animators and sound bundles, or turn an object's place into a tap on the
 * screen. Bundles opened here stay loaded until the destructor releases them.
 */
#include "ToolkitScene.h"

#include <gtest/gtest.h>

#include "platform/engine/Random.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleWriter.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/lipsync/LipSyncComponents.h"
#include "platform/text/TextComponents.h"
#include "support/WavFile.h"
#include "toolkit/RegisterSpeechAndGames.h"

using namespace engine;

namespace {

// Both transitions have a duration of 0 and both clips loop, so the state changes at once on a
// trigger and otherwise stays put: "play" leads from Idle to Talk, "stop" back again.
constexpr const char* kTalker = R"({
  "name": "Talker",
  "parameters": [{"name": "play", "type": "Trigger"}, {"name": "stop", "type": "Trigger"}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
    {"name": "Idle", "clip": {"name": "IdleClip", "loop": true, "length": 1},
     "transitions": [{"to": "Talk", "conditions": [{"parameter": "play", "mode": "If"}], "duration": 0}]},
    {"name": "Talk", "clip": {"name": "TalkClip", "loop": true, "length": 1},
     "transitions": [{"to": "Idle", "conditions": [{"parameter": "stop", "mode": "If"}], "duration": 0}]}]}]})";

}  // namespace

ToolkitScene::ToolkitScene(bool withSoundManager) {
    text::RegisterTextComponents(TypeRegistry::Global());
    lipsync::RegisterLipSyncComponents(TypeRegistry::Global());
    RegisterToolkitSpeechAndGames(TypeRegistry::Global());
    // A fixed seed makes random choices repeat from run to run. A test that wants another must set
    // it after constructing the scene.
    Random::InitState(21);
    SceneObject& eye = CreateObject("Main Camera");
    eye.tag = "MainCamera";
    camera = eye.AddComponent<Camera>();
    if (!withSoundManager) return;
    SceneObject& manager = CreateObject("SoundManager");
    main = manager.AddComponent<AudioSource>();
    // Keeps the source from starting by itself, so playback in a test comes from the code under
    // test.
    main->playOnAwake = false;
    sound = manager.AddComponent<SoundManager>();
    sound->mainAudSrc = main;
}

// Loaded bundles outlive a scene unless released, and each one opened here carries the same name,
// "sounds".
ToolkitScene::~ToolkitScene() { AssetBundle::UnloadAllAssetBundles(true); }

// Makes a mono clip at 8000 samples a second, so 0.5 s gives 4000 samples. Each sample holds its
// own index, which tells where in the clip it came from.
std::shared_ptr<AudioClip> ToolkitScene::Clip(const std::string& name, float seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * 8000));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i);
    return AudioClip::Create(name, std::move(samples), 1, 8000);
}

SceneObject& ToolkitScene::Object(const std::string& name, SceneObject* parent) {
    return CreateObject(name, parent ? &parent->transform() : nullptr);
}

// For components that need their fields set before they start: add them, fill them in, then
// activate the object.
SceneObject& ToolkitScene::Inactive(const std::string& name) {
    SceneObject& object = Object(name);
    object.SetActive(false);
    return object;
}

SceneObject& ToolkitScene::Box(const std::string& name, Vector3 position, SceneObject* parent) {
    SceneObject& box = Object(name, parent);
    // This is a world position set after parenting, so a moved parent doesn't shift the box.
    box.transform().SetPosition(position);
    box.AddComponent<BoxCollider>();
    return box;
}

Animator* ToolkitScene::AddTalker(SceneObject& object) { return AddAnimator(object, kTalker); }

Animator* ToolkitScene::AddAnimator(SceneObject& object, const std::string& controllerJson) {
    auto controller = AnimatorController::FromJson(controllerJson, "test controller");
    EXPECT_TRUE(controller) << controller.error();
    auto* animator = object.AddComponent<Animator>();
    animator->controller = controller.value();
    return animator;
}

// Looks at layer 0 only, the single layer that the talker has.
bool ToolkitScene::InState(const Animator& animator, const char* state) {
    return animator.GetCurrentAnimatorStateInfo(0).IsName(state);
}

// Projects the object's position through the camera, so the object must be in front of it, and a
// nearer collider at that point could take the tap instead.
void ToolkitScene::TapOn(const SceneObject& object) {
    const Vector3 screen = camera->WorldToScreenPoint(object.transform().position());
    test.Tap(Vector2(screen.x, screen.y));
}

// Uses a point in the corner of the screen, so scenes must keep their colliders away from it.
void ToolkitScene::TapNothing() { test.Tap(Vector2(1, 1)); }

// Writes each name and length as a WAV asset, so {"Moo", 0.5} is stored under "sounds/Moo.wav",
// then loads the file as content would be.
void ToolkitScene::OpenSoundBundle(const std::vector<std::pair<std::string, float>>& sounds) {
    AssetBundleWriter writer("sounds");
    for (const auto& [name, seconds] : sounds) writer.AddAsset({name, "AudioClip", "sounds/" + name + ".wav"}, Wav(seconds));
    const auto file = test.dataPath() / "sounds.bundle";
    EXPECT_EQ(writer.Write(file), "");
    auto request = AssetBundle::LoadFromFileAsync(file.string());
    // Loading is asynchronous, so the world has to run until the request is done before the bundle
    // can be read.
    EXPECT_TRUE(test.RunUntil([&] { return request.IsDone(); }, 5));
    EXPECT_NE(request.assetBundle(), nullptr);
}
