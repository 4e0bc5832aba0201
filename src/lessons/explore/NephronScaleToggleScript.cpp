/*
 * Swaps the urinary system for the nephron by scaling one down and the other up. OnTap only starts
 * the change by setting zooming, and Update carries it out until the old model is almost gone.
 */
#include "lessons/explore/NephronScaleToggleScript.h"

#include "lessons/common/LessonTap.h"
#include "lessons/common/ParticleSwitch.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Camera.h"

void NephronScaleToggleScript::Start() {
    ObjectSwitch::SetShown(urinarySystem, true);
    ObjectSwitch::SetShown(nephron, false);
    ObjectSwitch::SetShown(touchRipple, true);
}

void NephronScaleToggleScript::OnTap() {
    const engine::Camera* camera = engine::Camera::main();
    // Taps during the zoom or beside every object are ignored.
    if (zooming || !camera || !LessonTap::HitAt(*camera, engine::Input::GetTouch(0).position)) return;
    ParticleSwitch::SetRipple(touchRipple, false);
    ObjectSwitch::SetShown(nephron, true);
    zooming = true;
}

void NephronScaleToggleScript::Update() {
    TapAnywhereScript::Update();
    if (!zooming || !urinarySystem || !nephron) return;
    engine::Transform& urinary = urinarySystem->transform();
    // Only x is tested, which relies on equal scales on all axes. From 1, shrinking by 2 a second
    // takes about half a second.
    if (urinary.localScale().x < 0.01f) {
        ObjectSwitch::SetShown(urinarySystem, false);
        zooming = false;
        return;
    }
    // Unscaled time keeps the zoom running even when game time is paused.
    const engine::Vector3 step(2 * engine::Time::unscaledDeltaTime());
    nephron->transform().SetLocalScale(nephron->transform().localScale() + step);
    urinary.SetLocalScale(urinary.localScale() - step);
}
