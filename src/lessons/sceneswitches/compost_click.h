#pragma once
// Composting steps: tapping "k" shows slide k+1 and hides the others; "3" shows slide 1.
#include "lessons/sceneswitches/SelectClick.h"

class compost_click final : public SelectClick {
public:
    compost_click() : SelectClick(OneEach({"3", "1", "2"})) {}
    static void Describe(engine::TypeBuilder<compost_click>& t) { DescribeSelect(t, {"slide1", "slide2", "slide3"}); }
};
