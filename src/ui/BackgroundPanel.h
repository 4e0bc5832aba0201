#pragma once
// The screen at the bottom of the stack, behind every other; its look is scene data.
#include "ui/SimpleMenu.h"

class BackgroundPanel final : public SimpleMenu<BackgroundPanel> {
public:
    static void Describe(engine::TypeBuilder<BackgroundPanel>& t);
};
