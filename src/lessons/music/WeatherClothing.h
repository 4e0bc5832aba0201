#pragma once
// Clothes for the weather: each weather button dresses the child for it.
#include <string>
#include <vector>

#include "lessons/common/NamedFields.h"
#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class WeatherClothing final : public engine::Behaviour {
public:
    /// The clothing for "SUNNY", "CLOUDY", "RAINY" and "WINDY", in that order.
    std::vector<ObjectRef> clothes;

    /// Shows the weather's clothing only; an unknown weather changes nothing.
    void OnButtonPressed(std::string weather);
    static void Describe(engine::TypeBuilder<WeatherClothing>& t) {
        NamedFields(t, &WeatherClothing::clothes, {"sunnyClothes", "cloudyClothes", "rainyClothes", "windyClothes"});
        PAGELUME_OPERATIONS(t, OnButtonPressed);
    }
};
