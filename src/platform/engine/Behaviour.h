#pragma once
// A component with an enabled flag; disabled behaviours get no frame hooks.
#include "platform/engine/Component.h"

namespace engine {

class Behaviour : public Component {
public:
    bool IsEnabled() const override { return enabled; }
    /// Enables or disables it, calling OnEnable / OnDisable when that changes.
    void SetEnabled(bool value);

    /// Editor-set; change it at run time through SetEnabled.
    bool enabled = true;
};

}  // namespace engine
