// discmenu on Linux: the FLTK window over the POSIX host.

#include <FL/Fl.H>

#include "frontend/fltk/fltk_host.h"
#include "frontend/fltk/fltk_window.h"
#include "window/menu_session.h"

int main()
{
    using namespace discmenu;
    FltkHost host;
    FltkWindow window(host.GetScreenMetrics());
    MenuSession session(host, window);
    window.Connect(session);
    if (!session.Load()) return 1;
    window.Show();
    return Fl::run();
}
