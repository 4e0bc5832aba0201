#pragma once
// A previous/next stepper that shows exactly one object of a list at a time.
#include "toolkit/ItemStepper.h"

class slideshow_nextprev final : public ItemStepper {
public:
    static void Describe(engine::TypeBuilder<slideshow_nextprev>& t) { DescribeStepper(t); }

    slideshow_nextprev() : ItemStepper({.hideNextAt = 15, .showNextAt = 14, .oneAtATime = true, .firstShowsNext = true}) {}

    void Awake() override;
};
