#pragma once
// What a front end hands the core from its window once start-up is done: a button
// clicked, a tick of Timer1, the host asking the window to close. Both front ends take
// this one interface; the core's MenuSession realises it.

#include "window/controls.h"

namespace discmenu {

class MenuEvents {
public:
    virtual ~MenuEvents() = default;
    virtual void Click(ControlId button) = 0;
    virtual void Tick() = 0;
    // The window manager's close request, Alt+F4: the menu ends as "Quitter" ends it.
    virtual void CloseRequested() = 0;
};

} // namespace discmenu
