#pragma once
// Baby animals to their parents: a baby dropped on its own parent is counted,
// hidden and greeted with hearts; any baby still shown goes back 0.3 seconds after
// the drop. Four correct answers end the game.
#include <string>
#include <vector>

#include "lessons/common/DragAndDropGame.h"
#include "platform/engine/particles/ParticleSystem.h"

class ARBabyAnimalsController final : public DragAndDropGame {
public:
    ARBabyAnimalsController() : DragAndDropGame(0.05f) {}
    std::vector<ObjectRef> babies;
    /// The parents, each with its animator and trigger: lion, horse, chicken, turkey.
    std::vector<ObjectRef> parents;
    /// The parents' heart effects, in the same order.
    std::vector<engine::Ref<engine::ParticleSystem>> hearts;
    ObjectRef instruction;
    int correctCount = 0;

    void Start() override;
    /// A baby entered the parent labelled label, which took it for answer.
    void CheckAnswer(const std::string& label, const std::string& answer);

    static void Describe(engine::TypeBuilder<ARBabyAnimalsController>& t) {
        DescribeDrag(t);
        PAGELUME_FIELDS(t, babies, parents, hearts, instruction);
    }

protected:
    engine::SceneObject* PickFor(engine::SceneObject& hit) override;
    void OnPicked() override;
    void OnDropped(engine::Vector2) override;

private:
    engine::FrameTask Return();
};
