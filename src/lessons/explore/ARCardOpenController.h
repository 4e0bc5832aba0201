#pragma once
// Greeting cards: tapping a card opens it, tapping it again closes it.
#include <array>
#include <vector>

#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"

class ARCardOpenController final : public TouchRayScript {
public:
    /// The birthday, valentine and Christmas cards' animators.
    std::vector<engine::Ref<engine::Animator>> cardList;
    std::array<bool, 3> cardOpen{};

    static void Describe(engine::TypeBuilder<ARCardOpenController>& t) { PAGELUME_FIELDS(t, cardList); }

protected:
    void OnTapped(engine::SceneObject& hit) override {
        static constexpr std::array kCards = {"BirthdayCard", "ValentineCard", "ChristmasCard"};
        for (std::size_t k = 0; k < kCards.size(); ++k) {
            if (hit.name != kCards[k] || k >= cardList.size() || !cardList[k]) continue;
            cardList[k]->SetTrigger(cardOpen[k] ? "closeCard" : "openCard");
            cardOpen[k] = !cardOpen[k];
        }
    }
};
