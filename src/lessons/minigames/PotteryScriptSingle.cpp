/*
 * Turns drag frames into blend shape weights. OnMouseDrag passes them to Shape until the pot is
 * finished, then waits for a fresh leftward drag to start Regrow, which resets the stage and state
 * for another round. isRegrowing blocks drags meanwhile, so the two never write weights together.
 */
#include "lessons/minigames/PotteryScriptSingle.h"

#include <algorithm>
#include <array>

#include "platform/engine/input/Input.h"

using namespace engine;

namespace {
/// The pointer axis that shapes each stage.
constexpr std::array<const char*, 5> kStageAxes = {"Mouse X", "Mouse X", "Mouse Y", "Mouse X", "Mouse Y"};
}  // namespace

void PotteryScriptSingle::Awake() { currentStage = StageCount() - 1; }

int PotteryScriptSingle::StageCount() const {
    return clay && clay->sharedMesh ? static_cast<int>(clay->sharedMesh->blendShapes.size()) : 0;
}

void PotteryScriptSingle::OnMouseDrag() {
    if (isRegrowing || !clay) return;
    if (!isFinished) {
        Shape();
    } else if (freshDrag_ && Input::GetAxis("Mouse X") <= -1) {
        freshDrag_ = false;
        StartTask(Regrow());
    }
}

void PotteryScriptSingle::Shape() {
    if (currentStage < 0) return;
    // Stages beyond the fifth share the last axis, so the index stays inside the table.
    const char* axis = kStageAxes[static_cast<std::size_t>(std::min(currentStage, 4))];
    if (Input::GetAxis(axis) == 0) return;
    // With the default throwSpeed of 2.5, a stage at 100 needs 40 moving frames to reach 0.
    const float weight = std::max(clay->GetBlendShapeWeight(currentStage) - throwSpeed, 0.0f);
    clay->SetBlendShapeWeight(currentStage, weight);
    if (weight > 0) return;
    if (--currentStage >= 0) return;
    isFinished = true;
    // The drag that finished the pot must not also start the regrowth; only a new press sets this
    // again.
    freshDrag_ = false;
    SetTurning(false);
}

FrameTask PotteryScriptSingle::Regrow() {
    isRegrowing = true;
    const int stages = StageCount();
    // Stage 0 is shaped last, so it serves as the gauge: from 0 it takes 50 steps of 2.
    while (clay && stages > 0 && clay->GetBlendShapeWeight(0) < 100) {
        for (int stage = 0; stage < stages; ++stage)
            clay->SetBlendShapeWeight(stage, std::min(clay->GetBlendShapeWeight(stage) + 2, 100.0f));
        co_await Seconds{0.01f};
    }
    currentStage = stages - 1;
    isFinished = isRegrowing = false;
    SetTurning(true);
}

void PotteryScriptSingle::SetTurning(bool turning) {
    if (disc) disc->isTurning = turning;
}
