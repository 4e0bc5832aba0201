#pragma once
// Tapping "1".."3" shows audio holder k (its narration plays) and hides the others.
#include "lessons/sceneswitches/SelectClick.h"

class play_audioJonesLaw final : public SelectClick {
public:
    play_audioJonesLaw() : SelectClick(OneEach({"1", "2", "3"})) {}
    static void Describe(engine::TypeBuilder<play_audioJonesLaw>& t) { DescribeSelect(t, {"audio1", "audio2", "audio3"}); }
};
