#pragma once
// The world a toolkit component runs in: the app's sound manager, a main camera at
// the origin looking along +z, boxes to tap, animators with named triggers, and
// sound bundles to play clips by name.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/SoundManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Camera.h"
#include "support/TestWorld.h"

class ToolkitScene {
public:
    /// withSoundManager false: the experience runs without the app's sound manager.
    explicit ToolkitScene(bool withSoundManager = true);
    ~ToolkitScene();

    /// A one-channel clip of that length at 8 kHz whose values count up from 0.
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds);
    /// An empty object.
    engine::SceneObject& Object(const std::string& name, engine::SceneObject* parent = nullptr);
    /// An inactive object: its components are set up before they wake, as content does.
    engine::SceneObject& Inactive(const std::string& name);
    /// A unit box with a collider at a world position in front of the camera.
    engine::SceneObject& Box(const std::string& name, engine::Vector3 position, engine::SceneObject* parent = nullptr);
    /// An animator whose triggers "play" and "stop" move between the states
    /// "Idle" and "Talk" at once (both loop every second).
    static engine::Animator* AddTalker(engine::SceneObject& object);
    /// An animator of its own controller document.
    static engine::Animator* AddAnimator(engine::SceneObject& object, const std::string& controllerJson);
    /// True when the animator's current state on layer 0 has that name.
    static bool InState(const engine::Animator& animator, const char* state);

    /// A finger tap on the object's centre (two frames); TapNothing taps empty space.
    void TapOn(const engine::SceneObject& object);
    void TapNothing();
    /// Opens a bundle holding clips of these names and lengths, so they play by name.
    void OpenSoundBundle(const std::vector<std::pair<std::string, float>>& sounds);

    /// Whether the main channel plays, and the name of its clip ("" for none).
    bool MainPlays() const { return main && main->isPlaying(); }
    std::string MainClipName() const { return main && main->clip ? main->clip->name : ""; }

    TestWorld test;
    engine::Camera* camera = nullptr;
    SoundManager* sound = nullptr;
    engine::AudioSource* main = nullptr;
};
