#pragma once
// Shows one of eight text objects according to a slideshow's current slide.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "toolkit/ARSlideshowController.h"

class txtlist_slideshow final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<txtlist_slideshow>& t);

    /// Editor-set: the texts of slides 1 to 8.
    engine::Ref<engine::SceneObject> txt1, txt2, txt3, txt4, txt5, txt6, txt7, txt8;
    int slidenumber = 0;
    /// The slide last shown; -1 before the first.
    int prev = -1;
    /// Editor-set: the slideshow followed.
    engine::Ref<ARSlideshowController> arSlide;

    void Start() override;
    void Update() override;
};
