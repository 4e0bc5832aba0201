#pragma once
// A book's character that appears when the object named like it is tapped.
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"

class BookTap final : public TouchRayScript {
public:
    ObjectRef Character;

    static void Describe(engine::TypeBuilder<BookTap>& t) { PAGELUME_FIELDS(t, Character); }

protected:
    void OnTapped(engine::SceneObject& hit) override {
        if (Character && hit.name == Character->name) ObjectSwitch::SetShown(Character, true);
    }
};
