#pragma once
// The reef: "loctarget" shows item2 and hides item1; "reef" the reverse.
#include "lessons/sceneswitches/SelectClick.h"

class click_Reef final : public SelectClick {
public:
    click_Reef() : SelectClick(OneEach({"reef", "loctarget"})) {}
    static void Describe(engine::TypeBuilder<click_Reef>& t) { DescribeSelect(t, {"item1", "item2"}); }
};
