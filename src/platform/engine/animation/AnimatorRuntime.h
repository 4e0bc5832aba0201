#pragma once
// Private to the animation folder: an animator's running state (parameters,
// each layer's states and transition, state behaviours) and the bindings from
// clip tracks to the objects they drive.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"
#include "platform/engine/animation/Animator.h"

namespace engine {

/// A clip track's target: what it writes to and how.
struct AnimationBinding {
    enum class Kind { Invalid, LocalPosition, LocalRotation, LocalEuler, LocalScale, Active, Material, BlendShape, Field };
    Kind kind = Kind::Invalid;
    Ref<SceneObject> object;
    /// The renderer or the component whose field it is.
    Ref<Component> component;
    /// The transform property, material property, blend shape or field name.
    std::string property;
    /// Blend shapes: the shape's index once found.
    int shape = -1;
    /// Fields: 0 not yet written, 1 written as numbers, 2 as a boolean.
    int fieldForm = 0;
};

/// Values per binding with the channels each has (bit i: channel i).
struct AnimationPose {
    std::vector<Vector4> values;
    std::vector<std::uint8_t> masks;
    void Reset(size_t count) {
        values.assign(count, Vector4(0));
        masks.assign(count, 0);
    }
};

struct Animator::Runtime {
    struct Parameter {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Layer {
        int current = 0;
        /// Seconds of clip time played in the current state.
        float time = 0;
        /// Just entered: events at the start time still fire.
        bool fresh = true;
        bool entered = false;
        int next = -1;
        float nextTime = 0;
        bool nextFresh = true;
        float elapsed = 0, duration = 0;
        float weight = 1;
    };

    explicit Runtime(std::shared_ptr<AnimatorController> c);

    std::shared_ptr<AnimatorController> controller;
    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    /// [layer][state] -> behaviours of this animator.
    std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>> behaviours;
    /// [layer][state] -> short, full-path and tag hashes.
    std::vector<std::vector<AnimatorStateInfo>> hashes;
    bool stopped = false;

    std::vector<AnimationBinding> bindings;
    std::unordered_map<std::string, int> bindingIndex;
    std::unordered_map<const AnimationTrack*, int> trackBinding;
    AnimationPose pose, layerPose, nextPose;
    std::vector<AnimationEvent> pendingEvents;
    LoadContext fieldContext;
};

/// A clip's length in seconds for state timing (1 when it has no length).
float StateClipLength(const AnimatorState& state);
/// The binding index of a track on an animator, resolving it on first use; -1 when nothing is there.
int BindTrack(Animator& animator, Animator::Runtime& r, const AnimationTrack& track);
/// Adds a state's clip at a clip time to a pose.
void SampleState(Animator& animator, Animator::Runtime& r, const AnimatorState& state, float time, AnimationPose& pose);
/// Blends from into into by weight (channels only in one side are taken as they are).
void BlendPose(const Animator::Runtime& r, AnimationPose& into, const AnimationPose& from, float weight);
/// Writes a pose to the bound objects.
void ApplyPose(Animator::Runtime& r, const AnimationPose& pose);
/// Queues the clip's events between two clip times of a state.
void CollectEvents(const AnimatorState& state, float from, float to, bool includeStart, std::vector<AnimationEvent>& out);

}  // namespace engine
