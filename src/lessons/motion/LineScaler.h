#pragma once
// Keeps a line as thick as its object is large: every frame the line's widths are
// their widths at the start times the object's world scale x.
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class LineScaler final : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<LineScaler>&) {}

private:
    float startWidth_ = 1, endWidth_ = 1;
};
