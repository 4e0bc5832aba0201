/*
 * Builds small lesson scenes in code. The constructor registers the component types and places a
 * camera; the object helpers then add boxes, labels, effects and animators to the current world.
 * Script attaches a lesson component by type name and fills its fields from JSON through SetField,
 * which finds referenced objects by name, so those must be created first. Taps and clicks are then
 * aimed at objects by their place on the screen.
 */
#include "support/LessonFixture.h"

#include "lessons/LessonComponents.h"

#include <cstdlib>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/World.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/Text.h"
#include "platform/text/TextComponents.h"

using namespace engine;

// Types are registered first because Script later creates components by name. The camera stands at
// z = -10, ten units in front of the row that Boxes lays out at z = 0.
LessonFixture::LessonFixture() {
    text::RegisterTextComponents(TypeRegistry::Global());
    RegisterLessonComponents(TypeRegistry::Global());
    SceneObject& eye = CreateObject("Main Camera");
    eye.tag = "MainCamera";
    eye.transform().SetPosition(Vector3(0, 0, -10));
    camera_ = eye.AddComponent<Camera>();
}

SceneObject& LessonFixture::Object(const std::string& name, SceneObject* parent, bool active) {
    SceneObject& object = CreateObject(name, parent ? &parent->transform() : nullptr);
    object.SetActive(active);
    return object;
}

SceneObject& LessonFixture::Box(const std::string& name, Vector3 position, SceneObject* parent) {
    SceneObject& box = Object(name, parent);
    box.transform().SetPosition(position);
    box.AddComponent<BoxCollider>();
    return box;
}

// Lays the boxes out in a row 1.5 units apart and centred on x = 0: three names give x = -1.5, 0
// and 1.5, two give -0.75 and 0.75. The result keeps the order of the names; an empty list gives
// an empty vector.
std::vector<SceneObject*> LessonFixture::Boxes(std::initializer_list<std::string> names) {
    std::vector<SceneObject*> boxes;
    float x = -0.75f * static_cast<float>(names.size() - 1);
    for (const std::string& name : names) {
        boxes.push_back(&Box(name, Vector3(x, 0, 0)));
        x += 1.5f;
    }
    return boxes;
}

SceneObject& LessonFixture::Label(const std::string& name, SceneObject* parent) {
    SceneObject& label = Object(name, parent);
    label.AddComponent<Text>();
    return label;
}

ParticleSystem& LessonFixture::Effect(const std::string& name) {
    // Created inactive so that playOnAwake is already off when the object is activated; otherwise
    // the effect could start by itself.
    SceneObject& object = Object(name, nullptr, false);
    auto* effect = object.AddComponent<ParticleSystem>();
    effect->settings.playOnAwake = false;
    object.SetActive(true);
    return *effect;
}

// Builds a one-layer controller with the idle state at index 0 and one state per trigger after it,
// each reachable from any state. Every state has its own clip of `stateSeconds` length.
Animator& LessonFixture::AnimatorWith(SceneObject& object, std::initializer_list<std::string> triggers, float stateSeconds,
                                      std::string idleState) {
    auto controller = std::make_shared<AnimatorController>();
    AnimatorControllerLayer layer;
    const auto state = [&](const std::string& name) {
        AnimatorState s;
        s.name = name;
        s.motion = std::make_shared<AnimationClip>();
        s.motion->length = stateSeconds;
        return s;
    };
    layer.states.push_back(state(idleState));
    for (const std::string& trigger : triggers) {
        controller->parameters.push_back({trigger, AnimatorControllerParameterType::Trigger});
        AnimatorStateTransition toState;
        // The size before the new state is pushed is the index that state will get: the first
        // trigger leads to state 1, the second to state 2. The push below must therefore stay in
        // the same pass.
        toState.destination = static_cast<int>(layer.states.size());
        toState.conditions.push_back({AnimatorConditionMode::If, trigger});
        toState.duration = 0;
        layer.anyStateTransitions.push_back(toState);
        layer.states.push_back(state(trigger));
    }
    // The layer is copied in here, so states and transitions must be complete by now.
    controller->layers.push_back(layer);
    Animator* animator = object.AddComponent<Animator>();
    animator->controller = controller;
    animator->Rebind();
    return *animator;
}

// Reads one JSON value into a field by name. An unknown field or a value that cannot be read
// records a test failure and returns false, without ending the test.
bool LessonFixture::SetField(Component& script, const std::string& field, const Json& value) {
    const TypeInfo* info = script.type();
    const FieldInfo* found = info ? info->FindField(field) : nullptr;
    EXPECT_TRUE(found) << script.TypeName() << " has no field " << field;
    if (!found) return false;
    LoadContext context;
    context.document = "fixture";
    context.field = field;
    // References in the JSON are object names. The first object with that name wins, and an
    // unknown name resolves to null.
    context.resolveId = [](std::string_view id) -> engine::Object* {
        for (const auto& object : World::Current().objects())
            if (object->name == id) return object.get();
        return nullptr;
    };
    const bool read = found->read(info->self(script), value, context);
    // Both are checked, since the context can hold errors even when the read itself returns true.
    EXPECT_TRUE(read && context.ok()) << (context.errors.empty() ? "" : context.errors.front());
    return read && context.ok();
}

Component& LessonFixture::Script(SceneObject& object, const std::string& type, const Json& fields) {
    // Fields are in place before the script wakes, as when a document loads.
    const bool active = object.activeSelf();
    object.SetActive(false);
    Component* script = object.AddComponent(type);
    EXPECT_TRUE(script) << "no lesson type " << type;
    // The function returns a reference, so without a component there is nothing valid to hand
    // back.
    if (!script) std::abort();
    for (const auto& [field, value] : fields.items()) SetField(*script, field, value);
    // Restores the state the caller chose: an object passed in inactive stays inactive, and the
    // test can wake it later.
    object.SetActive(active);
    return *script;
}

void LessonFixture::TapOn(const std::string& objectName) {
    const auto point = test_.ScreenPointOf(objectName);
    // A fatal assertion leaves only this helper. The calling test records the failure and carries
    // on without the tap.
    ASSERT_TRUE(point) << "no object " << objectName;
    test_.Tap(*point);
}

void LessonFixture::ClickOn(const std::string& objectName) {
    const auto point = test_.ScreenPointOf(objectName);
    ASSERT_TRUE(point) << "no object " << objectName;
    test_.Click(*point);
}

Vector2 LessonFixture::ScreenCentre() const { return Vector2(Screen::size()) * 0.5f; }

void LessonFixture::TapAnywhere() { test_.Tap(ScreenCentre()); }

std::vector<std::string> LessonFixture::TriggersSet(Animator& animator) { return animator.TakeTriggersSet(); }
