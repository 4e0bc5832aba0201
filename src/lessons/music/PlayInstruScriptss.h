#pragma once
// Instruments that each play from the start when tapped, while the others go on.
#include "lessons/common/Instrument.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioSource.h"

class PlayInstruScriptss final : public TouchRayScript {
public:
    static void Describe(engine::TypeBuilder<PlayInstruScriptss>&) {}

protected:
    void OnTapped(engine::SceneObject& hit) override {
        const Instrument instrument = Instrument::Of(hit);
        if (!instrument.source) return;
        instrument.source->Stop();
        instrument.PlaySound();
        instrument.TriggerPlay();
    }
};
