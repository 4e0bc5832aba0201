#pragma once
// Weather disturbances: each tap anywhere shows the next disturbance (wrapping):
// the current one's sound and effects stop, the next one's sound and effects play
// and the labels give its name and description.
#include <string>
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"

class WeatherDisturbancesScript final : public TapAnywhereScript {
public:
    /// Each with an audio source and particle effects under it.
    std::vector<ObjectRef> disturbances;
    /// One text per disturbance.
    std::vector<std::string> disturbancesDescription;
    ObjectRef nameTM, descTM;
    int current = 0;

    void Start() override { Show(0); }
    static void Describe(engine::TypeBuilder<WeatherDisturbancesScript>& t) {
        PAGELUME_FIELDS(t, disturbances, disturbancesDescription, nameTM, descTM);
    }

protected:
    void OnTap() override;

private:
    void Show(int index);
};
