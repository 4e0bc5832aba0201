#pragma once
// A 3D label of a model's part: faces the viewer (flipped about the world's
// vertical axis) and carries the part's name and description.
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class PartLabelerScript final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<PartLabelerScript>& t);

    /// Editor-set: the part's name and description.
    std::string labelName, labelDesc;

    void Update() override;
};
