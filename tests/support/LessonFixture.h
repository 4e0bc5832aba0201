#pragma once
// Builds the named objects a lesson script expects, so a test states only what
// differs: a main camera looking at the page, boxes with colliders, labels, an
// animator whose triggers each lead to a state of the same name, a stock pile
// with its children. Every lesson script type is registered.
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/Camera.h"
#include "support/TestWorld.h"

class LessonFixture {
public:
    /// Registers the lesson types and makes the main camera at (0, 0, -10) looking along +z.
    LessonFixture();

    TestWorld& test() { return test_; }
    engine::Camera& camera() { return *camera_; }

    /// An empty object.
    engine::SceneObject& Object(const std::string& name, engine::SceneObject* parent = nullptr, bool active = true);
    /// A unit box with a collider at a position (boxes of a row sit side by side at z = 0).
    engine::SceneObject& Box(const std::string& name, engine::Vector3 position, engine::SceneObject* parent = nullptr);
    /// Boxes named as given, one unit apart along x, centred on the camera's view.
    std::vector<engine::SceneObject*> Boxes(std::initializer_list<std::string> names);
    /// An object with a text label.
    engine::SceneObject& Label(const std::string& name, engine::SceneObject* parent = nullptr);
    /// An object with a particle effect that waits to be played.
    engine::ParticleSystem& Effect(const std::string& name);
    /// An animator on the object: "Idle" first, then one state per trigger reached
    /// from any state by it, each lasting stateSeconds and then holding.
    engine::Animator& AnimatorWith(engine::SceneObject& object, std::initializer_list<std::string> triggers,
                                   float stateSeconds = 1, std::string idleState = "Idle");
    /// A component of type T on an object (a new one named after the type when null).
    template <class T>
    T& Add(engine::SceneObject* object = nullptr) {
        return *(object ? object : &Object("Script"))->AddComponent<T>();
    }

    /// Sets a script's field as a document would: references name objects
    /// ({"ref": "box1"}, active or not); false (and a test failure) on an error.
    static bool SetField(engine::Component& script, const std::string& field, const engine::Json& value);
    /// Whether the object is there and shown (active in the hierarchy).
    static bool Shows(const engine::SceneObject* object) { return object && object->activeInHierarchy(); }
    /// Adds a script by type name with its fields set from a JSON object before it
    /// wakes (the object is briefly inactive meanwhile).
    engine::Component& Script(engine::SceneObject& object, const std::string& type, const engine::Json& fields);

    /// Taps where the named object shows: a finger (touch screen) or the mouse.
    void TapOn(const std::string& objectName);
    void ClickOn(const std::string& objectName);
    /// A tap at the screen centre (tap-anywhere pages).
    void TapAnywhere();
    engine::Vector2 ScreenCentre() const;

    /// The names of the triggers set on an animator since the last call.
    static std::vector<std::string> TriggersSet(engine::Animator& animator);

private:
    TestWorld test_;
    engine::Camera* camera_ = nullptr;
};
