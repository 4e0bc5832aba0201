#pragma once
// The animator: runs a controller's state machine on its object and applies the
// clips of the current states (blending across transitions and layers) to the
// objects below it. A disabled animator freezes where it is. Animators update
// after Update and the frame's task waits, before LateUpdate.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/animation/AnimatorStateInfo.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 2 };

class Animator final : public Behaviour {
public:
    Animator();
    ~Animator() override;

    // Editor-set.
    std::shared_ptr<AnimatorController> controller;
    /// Multiplies every state's speed.
    float speed = 1;
    /// Normal: game time (stops at time scale 0); UnscaledTime: real time.
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    /// The hash animators use for names.
    static int StringToHash(std::string_view name);

    // Parameters. Unknown names and wrong types log a warning and change nothing.
    bool HasParameter(std::string_view name) const;
    int parameterCount() const;
    void SetTrigger(std::string_view name);
    /// The triggers set (by name, in order) since the last call, for tools that
    /// report what a page did; the oldest are dropped past 64.
    std::vector<std::string> TakeTriggersSet();
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // States.
    int layerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view layerName) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// The state a transition leads to (empty info when none runs).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    /// The name of a layer's current state ("" without a controller or layer).
    std::string GetCurrentStateName(int layer) const;
    /// Switches a layer (-1: the first with that state) to a state now, at a
    /// normalised time, ending any transition; the state's name or "Layer.State".
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    /// Playback stops where it is until Play or Rebind.
    void StopPlayback();
    /// Starts over: default states, default parameters, targets found again.
    void Rebind();
    /// Moves the state machine on by seconds now (the engine calls this every frame).
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Animator>& t);

    struct Runtime;

private:
    Runtime& runtime() const;
    mutable std::unique_ptr<Runtime> runtime_;
    /// A replaced runtime lives on until the next update, in case a hook of it runs.
    mutable std::unique_ptr<Runtime> retired_;
    std::vector<std::string> triggersSet_;
};

}  // namespace engine
