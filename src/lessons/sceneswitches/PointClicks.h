/*
 * Marks pieces by sending them a glow message instead of changing whether they are active.
 */
#pragma once
// Placing pieces in order, the current piece glowing.
#include "lessons/sceneswitches/StockPilePlacement.h"
#include "platform/engine/Messages.h"

class PointClicks final : public StockPilePlacement {
public:
    static void Describe(engine::TypeBuilder<PointClicks>& t) { DescribePlacement(t); }

protected:
    void Mark(engine::SceneObject& piece, bool current) override {
        // DontRequireReceiver allows pieces that have no handler for these messages.
        engine::SendMessage(piece, current ? "StartGlow" : "StopGlow", {}, engine::SendMessageOptions::DontRequireReceiver);
    }
};
