#pragma once
// Two scriptures side by side: once the page's narration has begun they are shown
// in turn ("Bible", then "Quran"); after that the buttons show either one, each
// taken only once the animation shown has finished.
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"

class ScriptureAutoPlayScript final : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;

    void Start() override;
    /// Sets the named trigger unless the auto-play runs, that scripture shows, or the animation still plays.
    void SetTrigger(std::string name);
    static void Describe(engine::TypeBuilder<ScriptureAutoPlayScript>& t) {
        PAGELUME_FIELDS(t, anim);
        PAGELUME_OPERATIONS(t, SetTrigger);
    }

private:
    engine::FrameTask AutoPlay();
};
