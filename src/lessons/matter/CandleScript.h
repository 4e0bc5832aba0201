#pragma once
// A melting candle: while IsMelting is set the flame burns at the candle's tip
// and the candle melts part after part (one part per blend shape of its model,
// each from 0 to 100 by 0.5 a frame). When the last part has melted the flame
// goes out in a puff of smoke and the candle loses its capsule collider. Stopping
// puts the flame out; starting again goes on from the part it had reached.
#include <memory>

#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Mesh.h"

namespace engine {
class SkinnedMeshRenderer;
}

class CandleScript final : public engine::Behaviour {
public:
    /// The flame and smoke effects, copied under the candle when it first runs.
    ObjectRef flame, smoke;

    void Start() override;
    /// Starts (true) or stops (false) the melting.
    void SetIsMelting(bool melting);
    bool IsMelting() const { return melting_; }
    bool IsFinished() const { return finished_; }

    static void Describe(engine::TypeBuilder<CandleScript>& t) {
        PAGELUME_FIELDS(t, flame, smoke);
        t.Operation("SetIsMelting", &CandleScript::SetIsMelting);
    }

private:
    engine::FrameTask Melt();
    /// Smoke at the tip, the flame no longer emitting.
    void PutOut();
    /// Where the tip of the deformed candle stands in the world.
    engine::Vector3 Tip();
    engine::SkinnedMeshRenderer* skin_ = nullptr;
    ObjectRef flame_, smoke_;
    std::size_t tipVertex_ = 0;
    int part_ = 0;
    bool melting_ = false;
    bool finished_ = false;
    engine::TaskRef melt_;
    engine::Mesh deformed_;
};
