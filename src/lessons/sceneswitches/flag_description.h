#pragma once
// The national flag's parts: tapping a part writes its meaning into the description label.
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"

class flag_description final : public PointerTapScript {
public:
    ObjectRef desc;

    static void Describe(engine::TypeBuilder<flag_description>& t) { PAGELUME_FIELDS(t, desc); }

protected:
    void OnTapped(engine::SceneObject& hit) override;
};
