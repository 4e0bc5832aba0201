#pragma once
// Shapes in a building: tapping a shape shows its highlight and hides the others (ray from the script camera).
#include "lessons/common/LessonTap.h"
#include "lessons/sceneswitches/SelectClick.h"

class ShapeArchitectClick final : public SelectClick {
public:
    /// The script camera, chosen when it is created.
    engine::Ref<engine::Camera> mainCam;

    ShapeArchitectClick() : SelectClick(OneEach({"rectangle", "rectangle2", "square", "square2", "triangle", "circle"})) {}
    static void Describe(engine::TypeBuilder<ShapeArchitectClick>& t) { DescribeSelect(t, {"hrectangle", "hrectangle2", "hsquare", "hsquare2", "htriangle", "hcircle"}); }
    void Awake() override { mainCam = LessonTap::FirstCamera(); }

protected:
    const engine::Camera* RayCamera() const override { return mainCam.get(); }
};
