#pragma once
// Shapes in a building: tapping a shape shows its highlight and hides the others (ray from the script camera).
#include "lessons/common/LessonTap.h"
#include "lessons/sceneswitches/SelectClick.h"

class ShapeArchitectClick final : public SelectClick {
public:
    ShapeArchitectClick() : SelectClick(OneEach({"rectangle", "rectangle2", "square", "square2", "triangle", "circle"})) {}
    static void Describe(engine::TypeBuilder<ShapeArchitectClick>& t) { DescribeSelect(t, {"hrectangle", "hrectangle2", "hsquare", "hsquare2", "htriangle", "hcircle"}); }

protected:
    const engine::Camera* RayCamera() const override { return mainCam.get(); }

public:
    engine::Ref<engine::Camera> mainCam;
    void Awake() override { mainCam = LessonTap::FirstCamera(); }
};
