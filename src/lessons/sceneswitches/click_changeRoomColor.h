#pragma once
// Room colours: "1" shows obj2 and hides obj1; "2" the reverse.
#include "lessons/sceneswitches/SelectClick.h"

class click_changeRoomColor final : public SelectClick {
public:
    click_changeRoomColor() : SelectClick(OneEach({"2", "1"})) {}
    static void Describe(engine::TypeBuilder<click_changeRoomColor>& t) { DescribeSelect(t, {"obj1", "obj2"}); }
};
