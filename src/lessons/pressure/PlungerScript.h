#pragma once
// A plunger pushed into a closed container of gas above a liquid, moved along its
// local z by the page's push and pull buttons while they are held: one step of
// intervalValue / 10 a frame, within -1..0. Every intervalValue of travel down one
// gas molecule dissolves into the liquid (the lowest free one); every interval
// back up the highest dissolved one comes out. The travel is counted in whole
// steps, so the count of dissolved molecules always matches how far the plunger
// went; plungerPosZ is the position rounded to two decimals (halves to even).
#include <vector>

#include "lessons/common/EngineSettingsGuard.h"
#include "lessons/common/ObjectSwitch.h"
#include "lessons/pressure/GasMolecule.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"

class PlungerScript : public engine::Behaviour {
public:
    PlungerScript() : PlungerScript(-1, true) {}

    // ---- editor-set -------------------------------------------------------------------
    /// The gas container: its world scale sets the molecules' speed.
    ObjectRef container;
    ObjectRef gasMoleculesParent;
    /// Plunger travel per dissolved molecule.
    float intervalValue = 0.14f;

    // ---- run time ---------------------------------------------------------------------
    std::vector<GasMolecule> gasMolecules;
    /// Plunger position at the last dissolve or extract.
    float currentPlungerPosZInterval = 0;
    /// Plunger position, two decimals.
    float plungerPosZ = 0;
    bool isMoving = false;

    /// Pressed push (true) or pull (false) button: the plunger moves until released.
    void StartPlungerMove(bool isGoingDown);
    /// The buttons' release sets it false; the plunger stops at its next step.
    void SetIsMoving(bool value) { isMoving = value; }

    void Awake() override;
    void Start() override;

    /// x rounded to two decimals, halves to the even neighbour.
    static float RoundToHundredths(double x);

    template <class T>
    static void DescribePlunger(engine::TypeBuilder<T>& t) {
        PAGELUME_FIELDS(t, container, gasMoleculesParent, intervalValue);
        t.Operation("StartPlungerMove", &T::StartPlungerMove);
        t.Operation("SetIsMoving", &T::SetIsMoving);
    }
    static void Describe(engine::TypeBuilder<PlungerScript>& t) { DescribePlunger(t); }

protected:
    /// lowest: the deepest position allowed; dissolves: whether travel moves molecules.
    PlungerScript(float lowest, bool dissolves) : lowest_(lowest), dissolves_(dissolves) {}

private:
    engine::FrameTask MovePlunger(bool isGoingDown);
    /// Dissolves or extracts one molecule when the plunger passed a mark.
    void FollowMark();
    GasMolecule& LowestFreeMolecule();
    GasMolecule& HighestDissolvedMolecule();
    engine::FrameTask MoveMolecule(GasMolecule* molecule, float targetZ, float speedAfter);
    double StepLength() const { return intervalValue / 10.0; }

    float lowest_;
    bool dissolves_;
    /// Plunger position and last mark, in steps (negative: pushed in).
    int steps_ = 0, markSteps_ = 0;
    engine::TaskRef moving_;
    EngineSettingsGuard settings_;
};
