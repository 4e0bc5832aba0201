#pragma once
// The start-up steps that come before the bookshelf is filled: the local book list,
// the target table and the local manifest are loaded when the first scene first
// runs. The bookshelf's start-up task takes these calls over, with the content
// check that follows them, when it arrives.
#include "platform/engine/Behaviour.h"

class StartupSequence : public engine::Behaviour {
public:
    /// Loads the local book list, the target table, then the local manifest's entries.
    void Start() override;
};
