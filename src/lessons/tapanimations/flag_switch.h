#pragma once
// The flag's two sides: taps switch between peace (the start) and war; every
// frame the matching flag shows.
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"

class flag_switch final : public TapAnywhereScript {
public:
    ObjectRef flaghit1, flaghit2;
    bool isWar = false;

    void Update() override {
        TapAnywhereScript::Update();
        ObjectSwitch::SetShown(flaghit1, !isWar);
        ObjectSwitch::SetShown(flaghit2, isWar);
    }
    static void Describe(engine::TypeBuilder<flag_switch>& t) { PAGELUME_FIELDS(t, flaghit1, flaghit2); }

protected:
    void OnTap() override { isWar = !isWar; }
};
