#pragma once
// A western orchestra: tapping an instrument stops the others and plays it.
#include "lessons/common/OrchestraTap.h"
#include "platform/engine/TypeBuilder.h"

class PlayWesternOrchestra final : public OrchestraTap {
public:
    static void Describe(engine::TypeBuilder<PlayWesternOrchestra>& t) { PAGELUME_FIELDS(t, soundList); }
};
