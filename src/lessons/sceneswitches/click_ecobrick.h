#pragma once
// Ecobrick steps: "1".."4" show the next step's object with its texts, "5" the first step's; everything else is hidden.
#include "lessons/sceneswitches/SelectClick.h"

class click_ecobrick final : public SelectClick {
public:
    click_ecobrick() : SelectClick({{"1", {1, 7}}, {"2", {2, 8, 9}}, {"3", {3, 10, 11}}, {"4", {4, 12}}, {"5", {0, 5, 6}}}) {}
    static void Describe(engine::TypeBuilder<click_ecobrick>& t) { DescribeSelect(t, {"obj1", "obj2", "obj3", "obj4", "obj5", "txt1a", "txt1b", "txt2", "txt3a", "txt3b", "txt4a", "txt4b", "txt5"}); }
};
