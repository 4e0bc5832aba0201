#pragma once
// Tapping "1".."3" shows lesson object k and hides the others.
#include "lessons/sceneswitches/SelectClick.h"

class click_DaloyAralin final : public SelectClick {
public:
    click_DaloyAralin() : SelectClick(OneEach({"1", "2", "3"})) {}
    static void Describe(engine::TypeBuilder<click_DaloyAralin>& t) { DescribeSelect(t, {"obj1", "obj2", "obj3"}); }
};
