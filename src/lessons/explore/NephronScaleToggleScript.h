#pragma once
// From the urinary system to the nephron: a tap whose ray hits the model hides the
// ripple, shows the nephron and, frame by frame, grows the nephron while the urinary
// system shrinks away; then the urinary system is hidden.
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"

class NephronScaleToggleScript final : public TapAnywhereScript {
public:
    ObjectRef urinarySystem, nephron, touchRipple;
    bool zooming = false;

    /// The urinary system and the ripple shown, the nephron hidden.
    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<NephronScaleToggleScript>& t) {
        PAGELUME_FIELDS(t, urinarySystem, nephron, touchRipple);
    }

protected:
    void OnTap() override;
};
