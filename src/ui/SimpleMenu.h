#pragma once
// A screen with nothing of its own to set up: Show opens it, Hide closes it.
#include "ui/Menu.h"

template <class T>
class SimpleMenu : public Menu<T> {
public:
    static void Show() { Menu<T>::Open(); }
    static void Hide() { Menu<T>::Close(); }
};
