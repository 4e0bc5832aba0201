#pragma once
// The blend system of characters whose mouths move by bones alone: it has no
// values of its own and is ready as soon as it exists.
#include "platform/lipsync/BlendSystem.h"

class BonesOnlyBlendSystem : public lipsync::BlendSystem {
public:
    /// Marks the system ready.
    void OnVariableChanged() override;
    static void Describe(engine::TypeBuilder<BonesOnlyBlendSystem>& t);
};
