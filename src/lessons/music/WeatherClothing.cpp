/*
 * Turns a weather name into its index in clothes: "RAINY" shows entry 2. Letter case must match
 * exactly.
 */
#include "lessons/music/WeatherClothing.h"

#include <array>
#include <string_view>

void WeatherClothing::OnButtonPressed(std::string weather) {
    static constexpr std::array<std::string_view, 4> kWeathers{"SUNNY", "CLOUDY", "RAINY", "WINDY"};
    for (std::size_t index = 0; index < kWeathers.size(); ++index)
        if (kWeathers[index] == weather) ObjectSwitch::ShowOnly(clothes, index);
}
