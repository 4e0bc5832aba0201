#pragma once
// Two boxes: "box1" shows scene 2, "box2" scene 3; each hides the other two scenes.
#include "lessons/sceneswitches/SelectClick.h"

class SceneSelectClickPair final : public SelectClick {
public:
    SceneSelectClickPair() : SelectClick({{"box1", {1}}, {"box2", {2}}}) {}
    static void Describe(engine::TypeBuilder<SceneSelectClickPair>& t) { DescribeSelect(t, {"scene1", "scene2", "scene3"}); }
};
