#pragma once
// An animator controller: the state machine graph an Animator runs. Layers each
// have states (a clip, speed, tag, behaviours) and transitions between them or
// from any state, guarded by parameters. Read from a JSON document
// (see docs/content-format.md) or built in code.
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Asset.h"
#include "platform/engine/Result.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/StateMachineBehaviour.h"

namespace engine {

class AssetSource;

/// A parameter's kind; triggers are booleans that a transition resets when it uses them.
enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

/// A named value that scripts set and transitions test, with its starting value.
struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

/// How a condition tests its parameter: If and IfNot for flags, the others for numbers.
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

/// One test of a transition: the parameter against the threshold.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

/// A move from a state (or from any state) to another when its tests hold.
struct AnimatorStateTransition {
    /// Index of the destination state in its layer.
    int destination = 0;
    std::vector<AnimatorCondition> conditions;
    /// Also wait until the source state's normalised time passes exitTime
    /// (each play, when exitTime is below 1).
    bool hasExitTime = false;
    float exitTime = 0.75f;
    /// Blend time: seconds, or parts of the source state's length without fixed duration.
    float duration = 0.25f;
    bool hasFixedDuration = true;
    /// Normalised time the destination starts at.
    float offset = 0;
    /// Any-state transitions only: may it restart the state it leads to.
    bool canTransitionToSelf = true;
};

/// A state: a clip played at a speed, with its transitions and behaviours.
struct AnimatorState {
    std::string name;
    std::string tag;
    std::shared_ptr<AnimationClip> motion;
    float speed = 1;
    /// A float parameter multiplying the speed; "" for none.
    std::string speedParameter;
    std::vector<AnimatorStateTransition> transitions;
    /// Each animator makes its own behaviours from these.
    std::vector<StateMachineBehaviour::Factory> behaviours;
};

/// A layer: its own state machine with its own current state.
struct AnimatorControllerLayer {
    std::string name = "Base Layer";
    /// Layer 0 always weighs 1; later layers override earlier ones by weight.
    float defaultWeight = 1;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;

    /// Index of the state with that name or "Layer.State" path, or -1.
    int FindState(std::string_view stateName) const;
};

class AnimatorController final : public Asset {
public:
    std::string_view AssetType() const override { return "AnimatorController"; }

    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    /// Index of the parameter with that name, or -1.
    int FindParameter(std::string_view parameterName) const;

    /// Reads a controller document; clips named by string come from the asset
    /// source, clips given as objects are read in place. All or nothing.
    static Result<std::shared_ptr<AnimatorController>> FromJson(std::string_view text, const std::string& documentName,
                                                                AssetSource* clips = nullptr);
};

}  // namespace engine
