#pragma once
// Tapping "1".."5" shows text k and hides the others.
#include "lessons/sceneswitches/SelectClick.h"

class gameKasapi_click final : public SelectClick {
public:
    gameKasapi_click() : SelectClick(OneEach({"1", "2", "3", "4", "5"})) {}
    static void Describe(engine::TypeBuilder<gameKasapi_click>& t) { DescribeSelect(t, {"text1", "text2", "text3", "text4", "text5"}); }
};
