#pragma once
// The food pyramid: each tap on the pyramid plays the next group's serving clip,
// shows its description and grows the group into place; once every group shows,
// the pyramid stops taking taps and a tap on a group plays that group again.
#include <memory>
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/ScaleApproach.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioClip.h"

class FoodPyramidServingsScript final : public PointerTapScript {
public:
    /// The pyramid's hit box, the food groups (bottom up) and their descriptions.
    ObjectRef pyramid;
    std::vector<ObjectRef> groups, descList;
    /// One serving clip per group, played on this object's audio source.
    std::vector<std::shared_ptr<engine::AudioClip>> audioList;
    /// The last group shown (-1: none yet).
    int lastShown = -1;

    /// Shrinks every group to nothing with its collider off.
    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<FoodPyramidServingsScript>& t) {
        PAGELUME_FIELDS(t, pyramid, groups, descList, audioList);
    }

protected:
    void OnTapped(engine::SceneObject& hit) override;

private:
    /// Plays group k's clip and shows its description.
    void Present(std::size_t k);
    std::vector<ScaleApproach> growth_;
};
