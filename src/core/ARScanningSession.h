#pragma once
// The AR session component as the app core switches it: a behaviour that turns
// image-target scanning on and off. The AR session derives from it, so the core
// holds it without depending on the AR layer.
#include "platform/engine/Behaviour.h"

class ARScanningSession : public engine::Behaviour {
public:
    /// Turns scanning on (camera and tracker started) or off (stopped, datasets released).
    virtual void SetARScanningState(bool isOn) = 0;
};
