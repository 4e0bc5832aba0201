/*
 * Triggers the tapped instrument's playing, then its sound; unlike PlayInstruScriptss it makes no
 * Stop call first and does not return early without a source.
 */
#pragma once
// Instruments that play along and sound when tapped.
#include "lessons/common/Instrument.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"

class PlayInstrumentsScripts final : public TouchRayScript {
public:
    static void Describe(engine::TypeBuilder<PlayInstrumentsScripts>&) {}

protected:
    void OnTapped(engine::SceneObject& hit) override {
        const Instrument instrument = Instrument::Of(hit);
        instrument.TriggerPlay();
        instrument.PlaySound();
    }
};
