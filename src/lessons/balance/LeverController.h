#pragma once
// What the seesaw and the wheelbarrow share: a moving part turned about its
// local forward axis at tiltSpeed degrees a second while its rotation
// quaternion's z stays within tiltLimit, and three lever labels that all face
// the same way (away from 2 x the lever's position - the camera), hidden until
// the first hit.
#include <string>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"

class LeverController : public TouchRayScript {
public:
    ObjectRef labelEffort, labelLoad, labelFulcrum;
    /// Limit on the z component of the moving part's local rotation quaternion.
    float tiltLimit = 0;
    /// Degrees per second.
    float tiltSpeed = 0;
    /// The current direction; empty until the first qualifying touch.
    std::string tiltDir;

    void Awake() override;

    template <class T>
    static void DescribeLever(engine::TypeBuilder<T>& t) {
        PAGELUME_FIELDS(t, labelEffort, labelLoad, labelFulcrum, tiltLimit, tiltSpeed);
    }

protected:
    void SetLabelsShown(bool shown) { ObjectSwitch::SetShown({labelEffort, labelLoad, labelFulcrum}, shown); }
    /// Turns the three labels to face the viewer as one.
    void FaceLabels();
    /// The moving part's local rotation quaternion z.
    static float TiltOf(const ObjectRef& part);
    /// Turns the part about its local forward axis by this frame's step (sign: +1 or -1).
    void Turn(const ObjectRef& part, float sign) const;
};
