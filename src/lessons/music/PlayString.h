#pragma once
// A string ensemble: tapping an instrument stops the others and plays it.
#include "lessons/common/OrchestraTap.h"
#include "platform/engine/TypeBuilder.h"

class PlayString final : public OrchestraTap {
public:
    static void Describe(engine::TypeBuilder<PlayString>& t) { PAGELUME_FIELDS(t, soundList); }
};
