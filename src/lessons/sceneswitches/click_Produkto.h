#pragma once
// Tapping "1".."5" shows product k and hides the others.
#include "lessons/sceneswitches/SelectClick.h"

class click_Produkto final : public SelectClick {
public:
    click_Produkto() : SelectClick(OneEach({"1", "2", "3", "4", "5"})) {}
    static void Describe(engine::TypeBuilder<click_Produkto>& t) { DescribeSelect(t, {"item1", "item2", "item3", "item4", "item5"}); }
};
