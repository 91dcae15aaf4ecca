// discmenu on Windows: the Win32 window over the Win32 host.

#include <windows.h>

#include <commctrl.h>

#include <optional>

#include "frontend/win32/win32_window.h"
#include "window/menu_session.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    using namespace discmenu;
    Win32Host host;
    const INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls); // loads version 6, which the manifest asks for
    // A window that cannot be made is a fatal error too, with no timer to stop yet.
    std::optional<Win32Window> window;
    if (!FatalErrorPath(host).Run([&] { window.emplace(instance, host.GetScreenMetrics()); })) return 1;
    MenuSession session(host, *window);
    window->Connect(session);
    if (!session.Load()) return 1;
    window->Show();
    return RunMessageLoop(host);
}
