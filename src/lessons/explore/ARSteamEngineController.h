#pragma once
// The steam engine in five steps: each tap, once the transition has finished,
// moves to the next step (pump, boiler, turbine, condenser, back to the overview),
// cutting its part open and telling what it does.
#include "lessons/common/PartExplorer.h"

class ARSteamEngineController final : public PartExplorer {
public:
    /// The cut-away insides, one per step after the overview.
    std::vector<ObjectRef> internalsList;
    /// The ripple inviting the first tap.
    ObjectRef partTouch;
    /// The step shown, 0..4.
    int nIndex = 0;

    /// Hides the insides; every outer part bright and shown; step 0.
    void Awake() override;
    /// Takes taps, then runs the transition.
    void Update() override;
    static void Describe(engine::TypeBuilder<ARSteamEngineController>& t) {
        DescribeExplorer(t);
        PAGELUME_FIELDS(t, internalsList, partTouch);
    }

private:
    void ShowStep();
};
