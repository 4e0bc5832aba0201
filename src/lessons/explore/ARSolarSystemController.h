#pragma once
// The solar system: planets spin and revolve; tapping a planet's hitbox shows its
// name label and writes its name and description into the panel. Any hit shows the panel.
#include "lessons/common/PartLabelTaps.h"

class ARSolarSystemController final : public PartLabelTaps {
public:
    /// Global factors of every spin and revolution.
    float globalRotateSpeed = 1, globalRevolveSpeed = 1;
    /// Per planet: x = spin, y = revolution, degrees per second.
    std::vector<engine::Vector2> RotateRevolveSpeed;
    std::vector<ObjectRef> OrbitList, PlanetList, HitboxList;
    ObjectRef panelUI, planetText, descText;

    ARSolarSystemController();
    /// Hides the panel and all labels.
    void Awake() override;
    /// Moves the planets, then takes taps.
    void Update() override;
    static void Describe(engine::TypeBuilder<ARSolarSystemController>& t) {
        PAGELUME_FIELDS(t, globalRotateSpeed, globalRevolveSpeed, RotateRevolveSpeed, OrbitList, PlanetList, HitboxList,
                        LabelList, panelUI, planetText, descText);
    }

protected:
    void OnPart(std::optional<std::size_t> part, engine::SceneObject& hit) override;
};
