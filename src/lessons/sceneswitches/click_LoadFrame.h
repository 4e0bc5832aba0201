#pragma once
// The colonial government: tapping an office shows its frame and hides the others (two names end in a space, as the content has them).
#include "lessons/sceneswitches/SelectClick.h"

class click_LoadFrame final : public SelectClick {
public:
    click_LoadFrame() : SelectClick(OneEach({"Hari", "Viceroy", "Audiencia ", "GobernadorHeneral", "Gobernadorcillo", "AlcaldeMayor,Corregidor,Cabildo", "CabezadeBarangay", "Obispo", "Papa", "Arsobispo ", "KuraParoko"})) {}
    static void Describe(engine::TypeBuilder<click_LoadFrame>& t) { DescribeSelect(t, {"frame1", "frame2", "frame3", "frame4", "frame5", "frame6", "frame7", "frame8", "frame9", "frame10", "frame11"}); }
};
