#pragma once
// An electromagnet: tapping the switch head switches the current; while it flows
// the small nails are pulled toward the big nail, and when it stops they are
// blown apart and drop.
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"

class ElectromagneticNailController final : public TouchRayScript {
public:
    /// The switch head; a tapped object of its name flips the switch.
    ObjectRef switchHead;
    ObjectRef currentParticles;
    /// The big nail, the magnet's core: the small nails are pulled to its bounds' centre.
    engine::Ref<engine::Collider> bigNail;
    std::vector<engine::Ref<engine::Rigidbody>> smallNails;
    bool isSwitchOn = false;

    void Update() override;
    static void Describe(engine::TypeBuilder<ElectromagneticNailController>& t) {
        PAGELUME_FIELDS(t, switchHead, currentParticles, bigNail, smallNails, isSwitchOn);
    }

protected:
    void OnTapped(engine::SceneObject& hit) override;
};
