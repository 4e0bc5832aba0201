/*
 * Flips one flag per tap and derives the visibility of three objects from it. Nothing is applied
 * before the first tap, so the scene itself must start with bulbOff shown and the others hidden.
 */
#pragma once
// A lamp: taps switch it on and off, starting off.
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"

class ARLampController final : public TapAnywhereScript {
public:
    ObjectRef bulbOn, bulbOff, lightObj;
    bool isOn = false;

    static void Describe(engine::TypeBuilder<ARLampController>& t) { PAGELUME_FIELDS(t, bulbOn, bulbOff, lightObj); }

protected:
    void OnTap() override {
        isOn = !isOn;
        ObjectSwitch::SetShown({bulbOn, lightObj}, isOn);
        ObjectSwitch::SetShown(bulbOff, !isOn);
    }
};
