#pragma once
// One run of the menu as the front ends drive it: Form1 behind the fatal-error path.
// Start-up and every event go through that path, so an error from any handler stops
// Timer1, is shown, and ends the run with status 1; after it no event reaches Form1.

#include "window/fatal_error.h"
#include "window/form1.h"
#include "window/menu_events.h"

namespace discmenu {

class MenuSession : public MenuEvents {
public:
    MenuSession(Host& host, MenuWindow& window) : host_(host), form_(host, window), errors_(host)
    {
        errors_.Watch(window);
    }

    // Start-up, before the window is first shown. False when it ended on an error.
    bool Load()
    {
        return errors_.Run([&] { form_.Load(); });
    }
    void Click(ControlId button) override
    {
        errors_.Run([&] { form_.Click(button); });
    }
    void Tick() override
    {
        errors_.Run([&] { form_.Tick(); });
    }
    void CloseRequested() override
    {
        errors_.Run([&] { host_.EndProgram(); });
    }

    const Form1& Form() const { return form_; }

private:
    Host& host_;
    Form1 form_;
    FatalErrorPath errors_;
};

} // namespace discmenu
