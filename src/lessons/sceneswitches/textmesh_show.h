#pragma once
// Texts that follow a slideshow: each frame the slideshow's current slide is read;
// when it changed, txt1..txt5 show for slides 0..4 and the others hide.
#include <vector>

#include "lessons/common/NamedFields.h"
#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "toolkit/ARSlideshowController.h"

class textmesh_show final : public engine::Behaviour {
public:
    engine::Ref<ARSlideshowController> slideshow;
    std::vector<ObjectRef> texts;
    /// The slide shown last (-1 before the first frame).
    int shownSlide = -1;

    void Update() override {
        if (!slideshow || slideshow->nIndex == shownSlide) return;
        shownSlide = slideshow->nIndex;
        ObjectSwitch::ShowOnly(texts, static_cast<std::size_t>(shownSlide));
    }
    static void Describe(engine::TypeBuilder<textmesh_show>& t) {
        PAGELUME_FIELDS(t, slideshow);
        NamedFields(t, &textmesh_show::texts, NumberedNames("txt", 5));
    }
};
