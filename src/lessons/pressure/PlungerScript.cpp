/*
 * Turns a held button into whole steps of plunger travel and turns that travel into molecule
 * moves. StartPlungerMove starts MovePlunger, which changes steps_ once a frame; on the following
 * frame FollowMark compares steps_ with markSteps_ and may start a MoveMolecule task. Start has to
 * fill gasMolecules first, since without molecules FollowMark does nothing.
 */
#include "lessons/pressure/PlungerScript.h"

#include <cfenv>
#include <cmath>

#include <glm/glm.hpp>

#include "lessons/pressure/MoleculeBounceScript.h"
#include "platform/engine/Transform.h"

using namespace engine;

namespace {
// Must equal the divisor in StepLength(), or the marks no longer fall on multiples of
// intervalValue.
constexpr int kStepsPerInterval = 10;
}

void PlungerScript::Awake() {
    isMoving = false;
    if (container) MoleculeBounceScript::speedMultiplier = container->transform().lossyScale().x * 0.5f;
    // Slow molecules still bounce.
    settings_.SetBounceThreshold(0);
}

void PlungerScript::Start() {
    gasMolecules.clear();
    if (!gasMoleculesParent) return;
    for (Transform* child : gasMoleculesParent->transform().children()) gasMolecules.push_back(GasMolecule::Of(child->sceneObject()));
}

void PlungerScript::StartPlungerMove(bool isGoingDown) {
    // A new press replaces a running movement, so the plunger never moves twice a frame.
    if (moving_) StopTask(moving_);
    isMoving = true;
    moving_ = StartTask(MovePlunger(isGoingDown));
}

FrameTask PlungerScript::MovePlunger(bool isGoingDown) {
    for (bool first = true;; first = false) {
        // Checked before isMoving, so the last step before a release still counts towards a mark.
        if (!first && dissolves_) FollowMark();
        if (!isMoving) co_return;
        const int next = steps_ + (isGoingDown ? -1 : 1);
        const float position = RoundToHundredths(next * StepLength());
        // The rounded value is tested: with the default 0.14, step -71 gives -0.99 and is taken,
        // while -72 gives -1.01 and leaves everything unchanged.
        if (position >= lowest_ && position <= 0) {
            steps_ = next;
            plungerPosZ = position;
            transform().SetLocalPosition(Vector3(0, 0, plungerPosZ));
        }
        co_await NextFrame();
    }
}

void PlungerScript::FollowMark() {
    // Both pickers fall back to front(), which needs a non-empty vector.
    if (gasMolecules.empty()) return;
    // A mark at -10 dissolves one molecule; the next dissolves at -20, and that first one comes
    // out only when steps_ is back at 0, so jitter around a mark moves nothing.
    if (steps_ <= markSteps_ - kStepsPerInterval) {
        markSteps_ -= kStepsPerInterval;
        GasMolecule& molecule = LowestFreeMolecule();
        molecule.isDissolved = true;
        StartTask(MoveMolecule(&molecule, 0.6f, 1));
    } else if (steps_ >= markSteps_ + kStepsPerInterval) {
        markSteps_ += kStepsPerInterval;
        GasMolecule& molecule = HighestDissolvedMolecule();
        molecule.isDissolved = false;
        StartTask(MoveMolecule(&molecule, 1.3f, 10));
    }
    currentPlungerPosZInterval = RoundToHundredths(markSteps_ * StepLength());
}

GasMolecule& PlungerScript::LowestFreeMolecule() {
    GasMolecule* lowest = nullptr;
    for (GasMolecule& m : gasMolecules)
        if (!m.isDissolved && m.localPosition().z < 10 && (!lowest || m.localPosition().z < lowest->localPosition().z)) lowest = &m;
    return lowest ? *lowest : gasMolecules.front();
}

GasMolecule& PlungerScript::HighestDissolvedMolecule() {
    GasMolecule* highest = nullptr;
    for (GasMolecule& m : gasMolecules)
        if (m.isDissolved && m.localPosition().z > -10 && (!highest || m.localPosition().z > highest->localPosition().z)) highest = &m;
    return highest ? *highest : gasMolecules.front();
}

// The pointer into gasMolecules is held across frames, so the vector must not be refilled or
// resized while this runs.
FrameTask PlungerScript::MoveMolecule(GasMolecule* molecule, float targetZ, float speedAfter) {
    molecule->StopMoleculeActivity();
    Vector3 target = molecule->localPosition();
    target.z = targetZ;
    // Each frame covers a fifth of the remaining distance and never quite arrives, hence the 0.05
    // cutoff: a distance of 1 takes 14 frames.
    while (molecule->gameObject && glm::distance(molecule->localPosition(), target) > 0.05f) {
        molecule->SetLocalPosition(glm::mix(molecule->localPosition(), target, 0.2f));
        co_await NextFrame();
    }
    molecule->ResumeMoleculeActivity(speedAfter);
}

float PlungerScript::RoundToHundredths(double x) {
    const int previous = std::fegetround();
    // nearbyint follows the current rounding mode, so it is set here and restored afterwards;
    // 0.125 becomes 0.12 and 0.375 becomes 0.38.
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(x * 100) / 100;
    std::fesetround(previous);
    return static_cast<float>(rounded);
}
