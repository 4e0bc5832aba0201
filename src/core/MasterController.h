#pragma once
// Prepares the device when the app starts: frame rate, data folders, settings.
#include "platform/engine/Behaviour.h"

class MasterController : public engine::Behaviour {
public:
    /// 60 frames per second, the three data folders, the settings.
    void Awake() override;
};
