#pragma once
// A globe turned by dragging it. Two buttons choose the drag axis for every globe
// of the page: xAxisBool turns it about its up axis with horizontal movement,
// yAxisBool about its right axis with vertical movement (degrees: pointer movement
// × rotSpeed or rotSpeed2 × 0.017453292). Neither is chosen when it first runs.
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class rotate_globe final : public engine::Behaviour {
public:
    float rotSpeed = 500;
    float rotSpeed2 = 200;

    void Start() override;
    void Update() override;
    void OnMouseDown() override { dragging_ = true; }
    void xAxisBool();
    void yAxisBool();
    static void Describe(engine::TypeBuilder<rotate_globe>& t) {
        PAGELUME_FIELDS(t, rotSpeed, rotSpeed2);
        PAGELUME_OPERATIONS(t, xAxisBool, yAxisBool);
    }

private:
    // The chosen axis, shared by all globes.
    static inline bool xAxis_ = false;
    static inline bool yAxis_ = false;
    bool dragging_ = false;
};
