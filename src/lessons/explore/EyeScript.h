#pragma once
// The eye opens once: a tap whose pointer ray hits a trigger collider enables the
// animators of the whole eye and of its cross-section and removes the whole eye's
// sphere collider, so the opening animation runs once.
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"

class EyeScript final : public PointerTapScript {
public:
    /// The whole eye (animator and sphere collider) and the cross-section (animator).
    ObjectRef wholeEye, crossSection;

    static void Describe(engine::TypeBuilder<EyeScript>& t) { PAGELUME_FIELDS(t, wholeEye, crossSection); }

protected:
    void OnTapped(engine::SceneObject& hit) override;
};
