#pragma once
// Instruments that only show their playing when tapped, without sound.
#include "lessons/common/Instrument.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"

class GiragPlayingAnim final : public TouchRayScript {
public:
    static void Describe(engine::TypeBuilder<GiragPlayingAnim>&) {}

protected:
    void OnTapped(engine::SceneObject& hit) override { Instrument::Of(hit).TriggerPlay(); }
};
