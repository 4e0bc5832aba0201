#pragma once
// "Good morning" in the languages of the islands: each button shows the greeting
// of its language and says it.
#include <memory>
#include <string>
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/audio/AudioClip.h"

class ARDialektoController final : public engine::Behaviour {
public:
    /// The label that shows the greeting.
    ObjectRef txtMessage;
    /// Pops the greeting's bubble at every choice.
    engine::Ref<engine::Animator> anim;
    /// The greetings spoken, in the order of the languages (Tagalog first).
    std::vector<std::shared_ptr<engine::AudioClip>> audioList;

    void Awake() override;
    void Start() override { StartTask(GreetFirst()); }
    /// Shows and says the greeting of the language key ("tagalog", "bisaya", ...).
    void SelectDialect(std::string key);
    static void Describe(engine::TypeBuilder<ARDialektoController>& t) {
        PAGELUME_FIELDS(t, txtMessage, anim, audioList);
        PAGELUME_OPERATIONS(t, SelectDialect);
    }

private:
    engine::FrameTask GreetFirst();
};
