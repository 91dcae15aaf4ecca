#pragma once
// The box that shows a fatal error on Linux: the message as written, an "OK" button, and
// centred on the primary screen, since no window manager may be there to place it.

#include <string>

namespace discmenu {

// Shows the box and returns once it is dismissed (OK, Return, Escape or a close request).
void RunErrorBox(const std::string& title, const std::string& text);

} // namespace discmenu
