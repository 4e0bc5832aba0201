#pragma once
// Tapping "1".."6" shows item k and hides the others.
#include "lessons/sceneswitches/SelectClick.h"

class click_showframe final : public SelectClick {
public:
    click_showframe() : SelectClick(OneEach({"1", "2", "3", "4", "5", "6"})) {}
    static void Describe(engine::TypeBuilder<click_showframe>& t) { DescribeSelect(t, {"item1", "item2", "item3", "item4", "item5", "item6"}); }
};
