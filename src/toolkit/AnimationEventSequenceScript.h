#pragma once
// Taps on its collider step through authored event steps, one step a tap, paced
// by an animator: a tap counts only while the animator's state has played
// through or rests in its first state; the step's end event fires once it has.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/physics/Collider.h"

enum class SequenceMode { Loop = 0, Oneshot = 1 };

/// An authored step: an event without arguments.
using AnimationEventSequences = engine::CallbackList<>;

class AnimationEventSequenceScript final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<AnimationEventSequenceScript>& t);

    /// Editor-set (the object's own animator when empty).
    engine::Ref<engine::Animator> animator;
    SequenceMode sequenceMode = SequenceMode::Oneshot;
    std::vector<AnimationEventSequences> animationEventSequences;
    std::vector<AnimationEventSequences> onAnimationEnd;
    bool disableAnimPerStateFinished = true;
    /// The object last shown through SetCurrentActiveLabelOrGameObject, by any instance.
    static inline engine::Ref<engine::SceneObject> currentActive;
    engine::Ref<engine::Collider> col;
    /// The next step.
    int index = 0;
    /// The animator's state on layer 0 when it first ran.
    int initFullPathHash = 0;

    /// For binding in the steps: plays a clip by name on the main channel, stops it.
    void PlayAudio(std::string clipName);
    void StopAudio();
    /// For binding in the steps: hides the object last shown this way, shows go.
    void SetCurrentActiveLabelOrGameObject(engine::SceneObject* go);

    void Start() override;
    void OnMouseDown() override;
    void LateUpdate() override;

private:
    bool Finished() const;
    bool AtRest() const;
};
