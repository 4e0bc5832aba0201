#pragma once
// Three boxes: tapping "boxk" shows scene k and hides the others (a second page of the kind).
#include "lessons/sceneswitches/SelectClick.h"

class SceneSelectClickB final : public SelectClick {
public:
    SceneSelectClickB() : SelectClick(OneEach({"box1", "box2", "box3"})) {}
    static void Describe(engine::TypeBuilder<SceneSelectClickB>& t) { DescribeSelect(t, {"scene1", "scene2", "scene3"}); }
};
