#pragma once
// The landforms page: tapping a landform's marker gives its name and description
// to the two screen labels.
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"

class LandformsScript final : public PointerTapScript {
public:
    ObjectRef nameLabel, descLabel;

    static void Describe(engine::TypeBuilder<LandformsScript>& t) { PAGELUME_FIELDS(t, nameLabel, descLabel); }

protected:
    void OnTapped(engine::SceneObject& hit) override;
};
