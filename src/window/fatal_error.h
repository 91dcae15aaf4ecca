#pragma once
// The one way a run ends on an error, whatever raised it: Timer1 stopped first, so that
// nothing is launched and the menu does not end itself behind the box; the English
// message on stderr; the host's box in French until the user dismisses it; status 1.

#include <exception>

#include "host/host.h"
#include "window/menu_window.h"

namespace discmenu {

class FatalErrorPath {
public:
    explicit FatalErrorPath(Host& host) : host_(host) {}

    // Until the window exists (while it is being made) there is no timer to stop.
    void Watch(MenuWindow& window) { window_ = &window; }

    // Runs `step` unless the run is already ending; an error it raises takes the path.
    // False when it did, or had: events dispatched while the box shows, or still queued
    // behind it, find the run over. (Only the fakes of the tests return from the path.)
    template <typename Step>
    bool Run(Step&& step)
    {
        if (ending_) return false;
        try {
            step();
            return true;
        } catch (const std::exception& error) {
            End(error);
            return false;
        }
    }

private:
    void End(const std::exception& error);

    Host& host_;
    MenuWindow* window_ = nullptr;
    bool ending_ = false;
};

} // namespace discmenu
