/*
 * Animates one pump stroke per tap as a frame task and keeps the water level between strokes.
 * Awake sets the starting level and stops both effects; OnTapped starts Stroke only while
 * ispumping is false, so two strokes never change the handle and water together.
 */
#include "lessons/pressure/WaterpumpScript.h"

#include <algorithm>

#include "platform/engine/Transform.h"

using namespace engine;

void WaterpumpScript::Awake() {
    waterHeight = 0.1f;
    waterWidth = 0.85f;
    PlaceWater();
    for (ParticleSystem* effect : {WaterStream.get(), WaterSpill.get()})
        if (effect) effect->Stop();
}

void WaterpumpScript::OnTapped(SceneObject&) {
    if (!ispumping) StartTask(Stroke());
}

FrameTask WaterpumpScript::Stroke() {
    // A stroke speed of zero or less would never end: one unit a frame instead.
    const float step = Speed > 0 ? Speed : 1;
    ispumping = true;
    if (WaterStream) WaterStream->Play();
    float handle = 100;
    while (handle > 0) {
        handle -= step;
        SetHandle(handle);
        co_await NextFrame();
    }
    // Tested before the water rises, so the stroke that fills the tank does not spill. At the
    // default speeds a stroke adds about 0.3: the seventh fills the tank and the eighth spills.
    if (waterHeight >= kFullHeight && WaterSpill) WaterSpill->Play();
    if (WaterStream) WaterStream->Stop();
    while (handle < 100) {
        handle += step;
        SetHandle(handle);
        waterHeight = std::min(waterHeight + riseSpeed, kFullHeight);
        waterWidth = std::min(waterWidth + riseSpeed / 4, kFullWidth);
        PlaceWater();
        co_await NextFrame();
    }
    if (WaterSpill) WaterSpill->Stop();
    ispumping = false;
}

void WaterpumpScript::PlaceWater() {
    if (!waterLevel) return;
    waterLevel->transform().SetLocalScale(Vector3(waterWidth));
    waterLevel->transform().SetLocalPosition(Vector3(0, waterHeight, 2.3f));
}

void WaterpumpScript::SetHandle(float weight) {
    // The handle can overshoot: a Speed of 30 goes 100, 70, 40, 10, -20, and the clamp shows that
    // as 0.
    if (waterpumpHandle) waterpumpHandle->SetBlendShapeWeight(0, std::clamp(weight, 0.0f, 100.0f));
}
