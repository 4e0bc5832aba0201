#pragma once
// A cyclone of particle arms: when created it copies the arm template noOfArms
// times under itself, arm i's emission shape turned to (-90, i·360/noOfArms, 0).
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"

class CycloneArmSpawner final : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> armTemplate;
    int noOfArms = 1;

    void Awake() override;
    static void Describe(engine::TypeBuilder<CycloneArmSpawner>& t) { PAGELUME_FIELDS(t, armTemplate, noOfArms); }
};
