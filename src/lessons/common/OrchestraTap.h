#pragma once
// An orchestra page: a tapped instrument silences the others, plays along on its
// animator and sounds its own audio source.
#include <vector>

#include "lessons/common/Instrument.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/audio/AudioSource.h"

class OrchestraTap : public TouchRayScript {
public:
    /// The audio sources of every instrument of the page.
    std::vector<engine::Ref<engine::AudioSource>> soundList;

protected:
    void OnTapped(engine::SceneObject& hit) override {
        const Instrument instrument = Instrument::Of(hit);
        if (!instrument.source) return;
        Instrument::StopAll(soundList);
        instrument.TriggerPlay();
        instrument.PlaySound();
    }
};
