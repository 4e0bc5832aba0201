#pragma once
// Prepositions: the instruction names where the ball is (basket, table, box or
// lamp post) and then where to put it; the learner drags it there. A right drop
// shows the ball at its place and starts a new task two seconds later; a wrong one
// puts the ball back and asks again.
#include <vector>

#include "lessons/common/DragAndDropGame.h"

class ARPrepositionController final : public DragAndDropGame {
public:
    ARPrepositionController() : DragAndDropGame(0.6f) {}
    /// The ball shown at each place: basket, table, box, post.
    std::vector<ObjectRef> balls;
    /// The places' hit boxes, in the same order.
    std::vector<ObjectRef> places;
    /// The separate ball that is dragged.
    ObjectRef dragBall;
    ObjectRef instruction;
    int startPlace = 0, targetPlace = 1;

    void Start() override { NewTask(); }
    /// Draws a start place (0..3) and a target (1..3) and asks for the start.
    void NewTask();

    static void Describe(engine::TypeBuilder<ARPrepositionController>& t) {
        DescribeDrag(t);
        PAGELUME_FIELDS(t, balls, places, dragBall, instruction);
        PAGELUME_OPERATIONS(t, NewTask);
    }

protected:
    engine::SceneObject* PickFor(engine::SceneObject& hit) override;
    void OnPicked() override;
    void OnDropped(engine::Vector2 screenPoint) override;

private:
    void AskForStart();
};
