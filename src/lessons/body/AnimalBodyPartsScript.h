#pragma once
// An animal's body parts, one at a time: a swipe to the left, once the current
// part's animation has finished, moves on to the next part and its narration
// (voiceOvers in turn, wrapping round). The first part's narration starts with the page.
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/audio/AudioClip.h"

class AnimalBodyPartsScript final : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;
    std::vector<std::shared_ptr<engine::AudioClip>> voiceOvers;
    /// The voice-over of the part shown.
    int currentPart = 0;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<AnimalBodyPartsScript>& t) { PAGELUME_FIELDS(t, anim, voiceOvers); }

private:
    /// True on the frame a touch that moved ends more than 20 pixels left of where it began.
    bool SwipedLeft();
    engine::FrameTask NarrateSoon(std::shared_ptr<engine::AudioClip> clip);
    float swipeStartX_ = 0;
    bool swipeMoved_ = false;
};
