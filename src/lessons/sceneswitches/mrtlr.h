#pragma once
// Train line slides: tapping "k" shows slide k+1 and hides the others; "4" shows slide 1.
#include "lessons/sceneswitches/SelectClick.h"

class mrtlr final : public SelectClick {
public:
    mrtlr() : SelectClick(OneEach({"4", "1", "2", "3"})) {}
    static void Describe(engine::TypeBuilder<mrtlr>& t) { DescribeSelect(t, {"slide1", "slide2", "slide3", "slide4"}); }
};
