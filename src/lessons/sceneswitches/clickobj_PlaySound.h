#pragma once
// Manila's landmarks: tapping a landmark shows its audio holder (its narration plays) and hides the others.
#include "lessons/sceneswitches/SelectClick.h"

class clickobj_PlaySound final : public SelectClick {
public:
    clickobj_PlaySound() : SelectClick(OneEach({"ManilaCathedral", "BahayTsinoy", "Baluarte", "CasaManila", "FortSantiago", "LightAndSoundMus", "NCCAgallery", "RizalMonument", "SanAgustin", "SilahisCenter"})) {}
    static void Describe(engine::TypeBuilder<clickobj_PlaySound>& t) { DescribeSelect(t, {"audio1", "audio2", "audio3", "audio4", "audio5", "audio6", "audio7", "audio8", "audio9", "audio10"}); }
};
