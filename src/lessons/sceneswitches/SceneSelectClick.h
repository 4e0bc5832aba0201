#pragma once
// Three boxes: tapping "boxk" shows scene k and hides the others.
#include "lessons/sceneswitches/SelectClick.h"

class SceneSelectClick final : public SelectClick {
public:
    SceneSelectClick() : SelectClick(OneEach({"box1", "box2", "box3"})) {}
    static void Describe(engine::TypeBuilder<SceneSelectClick>& t) { DescribeSelect(t, {"scene1", "scene2", "scene3"}); }
};
