#pragma once
// A narrated animation: two seconds after the page shows, the narration vo
// starts and the animation plays with it; a tap while it rests plays both again
// from the start.
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/audio/AudioClip.h"

class VoiceOverAnimationScript final : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;
    std::shared_ptr<engine::AudioClip> vo;

    void Start() override;
    void OnMouseDown() override;
    static void Describe(engine::TypeBuilder<VoiceOverAnimationScript>& t) { PAGELUME_FIELDS(t, anim, vo); }

private:
    engine::FrameTask Introduce();
};
