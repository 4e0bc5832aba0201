/*
 * Turns an object's motion into two decaying sine waves for its material. Each frame fades the
 * stored amplitudes, writes the waves to the material, then adds the motion since the last frame,
 * which therefore shows one frame later.
 */
#include "toolkit/Wobble.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void Wobble::Describe(engine::TypeBuilder<Wobble>& t) {
    t.Field("enabled", &Wobble::enabled);
    PAGELUME_FIELDS(t, MaxWobble, WobbleSpeed, Recovery);
}

void Wobble::Start() { rend = sceneObject().GetComponent<engine::Renderer>(); }

void Wobble::Update() {
    const float dt = engine::Time::deltaTime();
    if (dt <= 0) return;  // a frozen frame changes nothing (and speeds would divide by zero)
    time += dt;
    // Recovery is a rate per second: at 1, a frame of 0.02 s removes 2% of the amplitude.
    wobbleAmountToAddX = std::lerp(wobbleAmountToAddX, 0.0f, dt * Recovery);
    wobbleAmountToAddZ = std::lerp(wobbleAmountToAddZ, 0.0f, dt * Recovery);
    pulse = 2 * std::numbers::pi_v<float> * WobbleSpeed;
    wobbleAmountX = wobbleAmountToAddX * std::sin(pulse * time);
    wobbleAmountZ = wobbleAmountToAddZ * std::sin(pulse * time);
    if (rend && rend->material()) {
        rend->material()->SetFloat("_WobbleX", wobbleAmountX);
        rend->material()->SetFloat("_WobbleZ", wobbleAmountZ);
    }
    const engine::Vector3 position = transform().position(), rotation = transform().eulerAngles();
    velocity = (lastPos - position) / dt;
    angularVelocity = rotation - lastRot;
    // The clamp limits what one frame adds, not the sum. With MaxWobble 0.03, a speed of 0.5 adds
    // 0.015 and a speed of 2 adds 0.03. MaxWobble must not be negative, as std::clamp needs
    // ordered bounds.
    wobbleAmountToAddX +=
        std::clamp((velocity.x + angularVelocity.z * 0.2f) * MaxWobble, -MaxWobble, MaxWobble);
    wobbleAmountToAddZ +=
        std::clamp((velocity.z + angularVelocity.x * 0.2f) * MaxWobble, -MaxWobble, MaxWobble);
    lastPos = position;
    lastRot = rotation;
}
