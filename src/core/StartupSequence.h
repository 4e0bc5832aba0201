#pragma once
// The start-up steps that come before the bookshelf is filled: the local book list
// and the target table are loaded when the first scene first runs. The bookshelf's
// start-up task takes these calls over when it arrives.
#include "platform/engine/Behaviour.h"

class StartupSequence : public engine::Behaviour {
public:
    /// Loads the local book list, then the target table.
    void Start() override;
};
