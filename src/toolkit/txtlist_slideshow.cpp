/*
 * Polls the followed slideshow's index and, when it changes, leaves at most the matching text
 * active.
 */
#include "toolkit/txtlist_slideshow.h"

void txtlist_slideshow::Describe(engine::TypeBuilder<txtlist_slideshow>& t) {
    t.Field("enabled", &txtlist_slideshow::enabled);
    PAGELUME_FIELDS(t, txt1, txt2, txt3, txt4, txt5, txt6, txt7, txt8, arSlide);
}

void txtlist_slideshow::Start() { prev = -1; }

void txtlist_slideshow::Update() {
    if (!arSlide) return;
    slidenumber = arSlide->nIndex;
    if (slidenumber == prev) return;
    const engine::Ref<engine::SceneObject>* texts[] = {&txt1, &txt2, &txt3, &txt4, &txt5, &txt6, &txt7, &txt8};
    for (const auto* text : texts)
        if (*text) (*text)->SetActive(false);
    // Index 0 shows txt1 and index 7 shows txt8; any other index leaves all eight texts hidden.
    if (slidenumber >= 0 && slidenumber < 8 && *texts[slidenumber]) (*texts[slidenumber])->SetActive(true);
    prev = slidenumber;
}
