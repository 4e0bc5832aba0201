#pragma once
// A swinging rope of jointed segments: MakeRope builds length copies of the
// segment template side by side, each joined to the next, from the controller's
// joint to the end point; ClearRope takes them down. A moving finger raises or
// lowers the end point within moveLimitY of where it started.
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class RopeController final : public engine::Behaviour {
public:
    /// The segment template: an object with a body and a joint.
    ObjectRef segment;
    /// The end point (with a body) the last segment is joined to.
    ObjectRef endPoint;
    int length = 10;
    float ropeSize = 1, gapDistance = 0.1f;
    float moveSpeed = 0.5f, moveLimitY = 0.2f;

    std::vector<ObjectRef> segments;

    void Update() override;
    void MakeRope();
    void ClearRope();
    static void Describe(engine::TypeBuilder<RopeController>& t) {
        PAGELUME_FIELDS(t, segment, endPoint, length, ropeSize, gapDistance, moveSpeed, moveLimitY);
        PAGELUME_OPERATIONS(t, MakeRope, ClearRope);
    }

private:
    float centreY_ = 0;
};
