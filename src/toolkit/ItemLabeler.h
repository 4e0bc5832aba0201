#pragma once
// A numbered 3D label of an item: faces the viewer, grows with the camera's
// distance so it stays readable, and carries the item's name, description and
// sound name for the item panel.
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/TypeBuilder.h"

class ItemLabeler final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ItemLabeler>& t);

    /// Editor-set: what the item panel shows and plays.
    std::string labelName, labelDesc, labelSound;
    /// Editor-set: an authoring aid (numbering and naming); no effect at run time.
    bool toggleOnValidate = false;
    /// Editor-set: scale with the distance to the camera.
    bool scaleByCamDistance = true;
    /// The local scale when it first ran.
    engine::Vector3 initScale{1};

    void Start() override;
    void Update() override;
};
