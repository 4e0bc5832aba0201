/*
 * Start keeps the head's original material so that switching off can put it back after LightOnMat.
 */
#include "lessons/circuits/LightBulbToggleScript.h"

#include "lessons/common/MaterialSwap.h"

void LightBulbToggleScript::Start() { offMat_ = MaterialSwap::Current(head); }

void LightBulbToggleScript::OnTapped(engine::SceneObject&) {
    isOn = !isOn;
    MaterialSwap::Put(head, isOn ? LightOnMat : offMat_);
    ObjectSwitch::SetShown(glow, isOn);
}
