/*
 * Hands its base class nine fixed part names and describes the inherited LabelList to the engine,
 * adding no behaviour of its own.
 */
#pragma once
// Sources of stress: tapping one shows its label alone.
#include "lessons/common/PartLabelTaps.h"

class PersonalDev_P65_Script final : public PartLabelTaps {
public:
    PersonalDev_P65_Script()
        : PartLabelTaps({"sociallife", "poorsleep", "thefuture", "familyissue", "mentalhealth", "badeating",
                         "financialproblem", "academicpressure", "routinechange"}) {}
    static void Describe(engine::TypeBuilder<PersonalDev_P65_Script>& t) { PAGELUME_FIELDS(t, LabelList); }
};
