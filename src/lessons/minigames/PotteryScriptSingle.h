#pragma once
// Shaping a pot on the wheel: the clay has one blend shape per stage, shaped from
// the last to the first. Dragging the clay along the stage's pointer axis lowers
// the stage's weight by throwSpeed a moving frame; at 0 the stage before is next.
// After stage 0 the wheel stops and the pot is finished; a new drag to the left
// (horizontal axis -1 or below) then raises every stage back to 100 and the wheel
// turns again.
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"
#include "lessons/minigames/PotteryDiscRotation.h"

class PotteryScriptSingle final : public engine::Behaviour {
public:
    engine::Ref<engine::SkinnedMeshRenderer> clay;
    engine::Ref<PotteryDiscRotation> disc;
    float throwSpeed = 2.5f;
    int currentStage = 0;
    bool isFinished = false, isRegrowing = false;

    void Awake() override;
    void OnMouseDown() override { freshDrag_ = true; }
    void OnMouseDrag() override;
    static void Describe(engine::TypeBuilder<PotteryScriptSingle>& t) { PAGELUME_FIELDS(t, clay, disc, throwSpeed); }

private:
    int StageCount() const;
    void Shape();
    engine::FrameTask Regrow();
    void SetTurning(bool turning);
    /// The press now dragging began after the pot was finished.
    bool freshDrag_ = false;
};
