#pragma once
// A platform balance with two 350 g and two 500 g pieces on the table. A tap on a
// piece lifts it (setting down one already lifted); a tap on a pan then puts the
// lifted piece into that pan, or, with nothing lifted, clears the pan and puts
// its pieces back on the table. The beam tips within a second toward the heavier
// pan and levels when both hold the same mass.
#include <string>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"

class ARPlatformBalanceController final : public TouchRayScript {
public:
    // ---- editor-set -------------------------------------------------------------------
    /// The beam's target tilt: -1 left heavier, 0 level, 1 right heavier.
    float balanceScale = 0;
    /// The beam and pointer, turned about its local z.
    ObjectRef objPin;
    ObjectRef panL, panR;
    ObjectRef labelPick, labelPanL, labelPanR;
    ObjectRef pickText, panLText, panRText;
    /// The total mass shown for each pan.
    ObjectRef weightLText, weightRText;

    // ---- run time ---------------------------------------------------------------------
    float startScale = 0, transitionScale = 0;
    /// Seconds since the beam's movement began.
    float fTimer = 0;
    /// The lifted piece's name ("" when none) and the piece.
    std::string pickWeight;
    ObjectRef pickObj;
    /// Pieces of each mass lying in each pan (0..2).
    int weightL350 = 0, weightL500 = 0, weightR350 = 0, weightR500 = 0;

    void Awake() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<ARPlatformBalanceController>& t) {
        PAGELUME_FIELDS(t, balanceScale, objPin, panL, panR, labelPick, labelPanL, labelPanR, pickText, panLText, panRText,
                        weightLText, weightRText);
    }

protected:
    void OnTapped(engine::SceneObject& hit) override;

private:
    enum class Side { L, R };
    void Select(engine::SceneObject& piece);
    void AddToPan(Side side);
    void ClearPan(Side side);
    void Recompute();
    void MoveBeam();
    /// Sets a table piece down (local y 0.02) with its collider and ripple back.
    static void SetDown(engine::SceneObject& piece);
    engine::SceneObject* Piece(int mass, int number) const;
    engine::SceneObject* Slot(Side side, int mass, int number) const;
    bool AnySlotShown(Side side) const;
    int& Counter(Side side, int mass) { return mass == 350 ? (side == Side::L ? weightL350 : weightR350) : (side == Side::L ? weightL500 : weightR500); }
    const ObjectRef& Pan(Side side) const { return side == Side::L ? panL : panR; }
    const ObjectRef& PanText(Side side) const { return side == Side::L ? panLText : panRText; }
};
