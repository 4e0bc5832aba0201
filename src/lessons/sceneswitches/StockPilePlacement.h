#pragma once
// Placing a pile's pieces on their boxes in order: the current piece (child 0
// first) is marked; tapping a box whose name the piece's name contains plays the
// piece's "FullGunFireSequence", moves it onto the box and marks the next piece;
// tapping another box shakes that box. Once every piece is placed taps do nothing.
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"

class StockPilePlacement : public PointerTapScript {
public:
    ObjectRef stockPile;
    /// The shake: x offset amp * sin(freq * t) for duration seconds.
    float amp = 0.05f, freq = 40, duration = 1;
    int current = 0;

    void Start() override;
    template <class T>
    static void DescribePlacement(engine::TypeBuilder<T>& t) {
        PAGELUME_FIELDS(t, stockPile, amp, freq, duration);
    }

protected:
    /// Marks the current piece (shown or glowing) or unmarks a placed one.
    virtual void Mark(engine::SceneObject& piece, bool current) = 0;
    void OnTapped(engine::SceneObject& hit) override;

private:
    engine::SceneObject* Piece(int index) const;
    engine::FrameTask Shake(ObjectRef box);
};
