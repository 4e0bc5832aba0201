#pragma once
// Turns a model by swiping: while the first finger moves, the object turns about
// the world vertical by −(horizontal movement × rotateSpeedModifier) degrees.
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class swipeRotate final : public engine::Behaviour {
public:
    float rotateSpeedModifier = 0.1f;

    void Update() override;
    static void Describe(engine::TypeBuilder<swipeRotate>& t) { PAGELUME_FIELDS(t, rotateSpeedModifier); }
};
