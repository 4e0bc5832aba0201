/*
 * Turns the listed labels toward the first camera on every Update, asking for that camera anew
 * each time rather than keeping it between frames.
 */
#pragma once
// Keeps the page's shown labels facing the viewer.
#include <vector>

#include "lessons/common/Billboard.h"
#include "lessons/common/LessonTap.h"
#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class PersonalDev_p50_Script final : public engine::Behaviour {
public:
    std::vector<ObjectRef> LabelList;

    void Update() override { Billboard::FaceViewer(LabelList, LessonTap::FirstCamera()); }
    static void Describe(engine::TypeBuilder<PersonalDev_p50_Script>& t) { PAGELUME_FIELDS(t, LabelList); }
};
