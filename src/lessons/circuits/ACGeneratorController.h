#pragma once
// An AC generator: its button starts and stops the spinning; the rod speeds up to
// at most 10 degrees a frame and slows to rest, and each time a coil passes the
// magnet (something enters the trigger volume) the bulb flashes twice, brighter
// the faster it turns.
#include <memory>

#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Material.h"

class ACGeneratorController final : public engine::Behaviour {
public:
    ObjectRef rod;
    /// The bulb's material, whose colour's alpha is its brightness.
    std::shared_ptr<engine::Material> bulbMaterial;
    engine::Color lightColor = engine::Color::White();
    float accelerationMultiplier = 1;
    bool isSpinning = false;
    /// Degrees a frame the rod turns, 0..10.
    float Speed = 0;

    /// The generator's button: spinning starts or stops.
    void ToggleACGenerator() { isSpinning = !isSpinning; }
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<ACGeneratorController>& t) {
        PAGELUME_FIELDS(t, rod, bulbMaterial, lightColor, accelerationMultiplier, isSpinning, Speed);
        PAGELUME_OPERATIONS(t, ToggleACGenerator);
    }

private:
    engine::FrameTask Flicker();
};
