#pragma once
// Food through the digestive tract: a second after the page starts, the food travels
// to its first stop; each tap, while it is not travelling, sends it to the next stop
// (wrapping), playing that stop's clip and describing it. The food's particles pause
// when the first of them reaches the stop.
#include <memory>
#include <string>
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioClip.h"

class DigestedFoodScript final : public TapAnywhereScript {
public:
    /// The food (a particle effect that moves), its stops and the description label.
    ObjectRef food, descLabel;
    std::vector<ObjectRef> stops;
    /// One text and one clip per stop; the clips play on this object's audio source.
    std::vector<std::string> descTexts;
    std::vector<std::shared_ptr<engine::AudioClip>> audioList;
    /// How near the first particle comes before the particles pause, and the food's speed (units a second).
    float proximity = 0.5f, travelSpeed = 1;

    int stop = -1;
    bool travelling = false;
    /// Seconds until the first journey.
    float startDelay = 1;

    void Update() override;
    static void Describe(engine::TypeBuilder<DigestedFoodScript>& t) {
        PAGELUME_FIELDS(t, food, descLabel, stops, descTexts, audioList, proximity, travelSpeed);
    }

protected:
    void OnTap() override;

private:
    void TravelTo(int next);
    /// Moves the food on; true once the journey ends.
    bool Arrived();
};
