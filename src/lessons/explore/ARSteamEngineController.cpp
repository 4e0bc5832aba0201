/*
 * Leads through a table of steps, one per accepted tap. Each tap advances nIndex, and ShowStep
 * first returns the model to a common state, then applies the row for that index. No step
 * therefore relies on what the previous one left behind.
 */
#include "lessons/explore/ARSteamEngineController.h"

#include <array>

#include "lessons/common/LessonTap.h"
#include "lessons/common/ParticleSwitch.h"

namespace {

// The cutAway values are indexes into partsList. Step 0 has its own branch in ShowStep, which uses
// only the text of its row.
struct Step {
    std::size_t firstBright, lastBright;
    std::vector<std::size_t> cutAway;
    const char* text;
};

const std::array<Step, 5> kSteps = {{
    {0, 0, {}, "A <color=yellow><b>steam engine</b></color> uses external heat to generate work. Tap the pump to start."},
    {0, 4, {0, 1}, "The <color=yellow><b>pump</b></color> moves the water from the condenser to the boiler."},
    {5, 8, {5}, "Inside the <color=yellow><b>boiler</b></color>, the water is heated up to become steam."},
    {9, 13, {9, 10, 11, 12}, "High-pressure steam turns the fans inside the <color=yellow><b>turbine</b></color>, generating electricity."},
    {14, 17, {14}, "The steam goes through the <color=yellow><b>condenser</b></color> and is cooled down, back to liquid state."},
}};

/// The outer parts shown at the start of every step.
constexpr std::array<std::size_t, 8> kOuterShown = {0, 1, 5, 9, 10, 11, 12, 14};

// An index past the end is ignored, so a model with fewer parts than the table names still works.
void SetPartShown(const std::vector<ObjectRef>& parts, std::size_t index, bool shown) {
    if (index < parts.size()) ObjectSwitch::SetShown(parts[index], shown);
}

}  // namespace

void ARSteamEngineController::Awake() {
    PartExplorer::Awake();
    ObjectSwitch::SetShown(internalsList, false);
    ObjectSwitch::SetShown(partsList, true);
    nIndex = 0;
}

void ARSteamEngineController::Update() {
    // Idle is tested first, so a tap during a transition does not advance the step. From step 4
    // the index becomes (4 + 1) % 5 = 0.
    if (Idle() && LessonTap::TapAnywhere()) {
        nIndex = (nIndex + 1) % static_cast<int>(kSteps.size());
        ShowStep();
    }
    PartExplorer::Update();
}

void ARSteamEngineController::ShowStep() {
    const Step& step = kSteps[static_cast<std::size_t>(nIndex)];
    SetAllParts(false);
    ObjectSwitch::SetShown(internalsList, false);
    // This must come before the cut-away loop: step 2 hides part 5, and step 3 gets it back here
    // before hiding parts 9 to 12.
    for (std::size_t i : kOuterShown) SetPartShown(partsList, i, true);
    ParticleSwitch::SetRipple(partTouch, false);
    if (nIndex == 0) {
        SetAllParts(true);
        ParticleSwitch::SetRipple(partTouch, true);
    } else {
        Brighten(step.firstBright, step.lastBright);
        // The list has no entry for step 0, hence the shift by one: step 3 shows internalsList[2].
        SetPartShown(internalsList, static_cast<std::size_t>(nIndex - 1), true);
        for (std::size_t i : step.cutAway) SetPartShown(partsList, i, false);
    }
    ShowDescription(step.text);
}
