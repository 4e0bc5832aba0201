#pragma once
// The monsoon winds: the amihan shows first and its narration plays two seconds
// in; the page's buttons call SelectWind("amihan") or SelectWind("habagat") to
// show that wind alone and play its narration.
#include <string>

#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"

class ARAmihanController final : public engine::Behaviour {
public:
    ObjectRef amihan, habagat;
    /// The narration clips, by name.
    std::string amihanClip, habagatClip;

    void Awake() override;
    void Start() override { StartTask(FirstNarration()); }
    /// "amihan" or "habagat"; other keys do nothing.
    void SelectWind(const std::string& key);

    static void Describe(engine::TypeBuilder<ARAmihanController>& t) {
        PAGELUME_FIELDS(t, amihan, habagat, amihanClip, habagatClip);
        PAGELUME_OPERATIONS(t, SelectWind);
    }

private:
    engine::FrameTask FirstNarration();
};
