#pragma once
// The root component of every downloaded experience: when its scene has loaded it
// starts the background music when asked, scales the experience by the target's
// size multiplier, hands the instruction text to the AR screen, and moves the
// experience under the found target with a 30-frame grow-in.
#include <string>
#include <vector>

#include "ar/PrefabUnloaderCategoryEntry.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"

namespace engine {
class SceneObject;
}

class PrefabUnloader final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<PrefabUnloader>& t);

    /// Editor-set: the experience's categories.
    std::vector<PrefabUnloaderCategoryEntry> categories;
    /// Editor-set: the instruction shown in the AR screen's info box ("" for none).
    std::string experienceInstruction;
    /// Editor-set: start the background-music channel when the experience starts.
    bool playBGMusic = false;

    /// False while a grow-in runs, true once the latest one has finished.
    static inline bool animationDone = false;

    /// The series of each category, in list order.
    std::vector<std::string> GetIDString() const;

    /// Re-parents `go` under the current target and grows it in over 30 frames.
    static engine::FrameTask MoveAssetsToTarget(engine::SceneObject* go);

    void Start() override;
};
