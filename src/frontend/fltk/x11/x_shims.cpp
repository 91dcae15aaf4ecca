// What the statically linked FLTK asks of X that the menu answers itself.
//
// FLTK was built to use four small X libraries (Xinerama, Xfixes, Xcursor, and Xdbe in
// Xext). Linking them would make the binary refuse to start wherever one is missing, so
// each function the menu needs is looked up when first called: with the library, FLTK gets
// the real answer; without it, the answer of a server that lacks the extension. What the
// menu never needs is answered as absent without loading anything, and Xinerama's one
// question is asked by the menu itself.

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h> // Xlib's way to send an extension's request, as libXinerama does
#include <X11/Xresource.h>
#include <X11/extensions/Xdbe.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/panoramiXproto.h>
#include <dlfcn.h>
#undef min // Xlibint.h's macros, which the C++ library's functions of these names must not meet
#undef max

namespace {

template <typename Function>
Function* Lookup(const char* library, const char* name)
{
    void* handle = dlopen(library, RTLD_LAZY | RTLD_LOCAL); // loaded once; later calls share it
    return handle ? reinterpret_cast<Function*>(dlsym(handle, name)) : nullptr;
}

constexpr const char* kXcursor = "libXcursor.so.1";
constexpr const char* kXext = "libXext.so.6";

// The atoms FLTK 1.3 interns one by one when it opens the display, a round trip each;
// asked for together, they wait in Xlib's atom cache, where FLTK then finds them.
// WM_LOCALE_NAME is Xlib's own, asked for when the window gets its properties, and
// _NET_WM_STATE_SKIP_TASKBAR FLTK's, asked for when it creates a window without a border.
const char* const kFltkAtoms[] = {
    "WM_DELETE_WINDOW", "WM_PROTOCOLS", "_MOTIF_WM_HINTS", "TARGETS", "CLIPBOARD", "TIMESTAMP",
    "PRIMARY_TIMESTAMP", "CLIPBOARD_TIMESTAMP", "XdndAware", "XdndSelection", "XdndEnter", "XdndTypeList",
    "XdndPosition", "XdndLeave", "XdndDrop", "XdndStatus", "XdndActionCopy", "XdndFinished", "text/uri-list",
    "text/plain;charset=UTF-8", "text/plain;charset=utf-8", "text/plain", "TEXT", "COMPOUND_TEXT", "UTF8_STRING",
    "image/bmp", "image/png", "INCR", "_NET_WM_PID", "_NET_WM_NAME", "_NET_WM_ICON_NAME",
    "_NET_SUPPORTING_WM_CHECK", "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_FULLSCREEN_MONITORS",
    "_NET_WORKAREA", "_NET_WM_ICON", "_NET_ACTIVE_WINDOW", "WM_LOCALE_NAME", "_NET_WM_STATE_SKIP_TASKBAR"};

// The screens of a multi-monitor desktop, asked for as libXinerama asks: loading it and the
// libXext beneath it, and libXext's own set-up, cost about 0.5 ms of every start (three
// libraries' worth of relocations and five round trips where two do). Empty when the
// server has no Xinerama or it is not active, which it then reports as no screens.
std::vector<XineramaScreenInfo> AskForScreens(Display* display)
{
    std::vector<XineramaScreenInfo> screens;
    int opcode = 0, firstEvent = 0, firstError = 0;
    if (!XQueryExtension(display, "XINERAMA", &opcode, &firstEvent, &firstError)) return screens;
    LockDisplay(display);
    auto* request = static_cast<xXineramaQueryScreensReq*>(
        _XGetRequest(display, X_XineramaQueryScreens, sz_xXineramaQueryScreensReq));
    request->reqType = static_cast<CARD8>(opcode);
    request->panoramiXReqType = X_XineramaQueryScreens;
    xXineramaQueryScreensReply reply;
    if (_XReply(display, reinterpret_cast<xReply*>(&reply), 0, xFalse)) {
        for (CARD32 i = 0; i < reply.number; ++i) {
            xXineramaScreenInfo info;
            _XRead(display, reinterpret_cast<char*>(&info), sz_XineramaScreenInfo);
            screens.push_back({static_cast<int>(i), info.x_org, info.y_org, static_cast<short>(info.width),
                               static_cast<short>(info.height)});
        }
    }
    UnlockDisplay(display);
    if (display->synchandler) display->synchandler(display); // Xlib's SyncHandle()
    return screens;
}

// Asked once: the menu never follows a change of screens during its run.
const std::vector<XineramaScreenInfo>& Screens(Display* display)
{
    static const std::vector<XineramaScreenInfo> screens = AskForScreens(display);
    return screens;
}

} // namespace

extern "C" {

Display* __real_XOpenDisplay(const char* name);
void* __real_dlopen(const char* file, int mode);
int __real_XChangeProperty(Display* display, Window window, Atom property, Atom type, int format, int mode,
                           const unsigned char* data, int count);

// FLTK opens the display (linked with --wrap=XOpenDisplay); its atoms come in one round trip.
Display* __wrap_XOpenDisplay(const char* name)
{
    Display* display = __real_XOpenDisplay(name);
    if (!display) return nullptr;
    Atom atoms[std::size(kFltkAtoms)];
    XInternAtoms(display, const_cast<char**>(kFltkAtoms), static_cast<int>(std::size(kFltkAtoms)), False, atoms);
    return display;
}

// FLTK keeps every window without a border out of the task bar, as suits its menus and
// tooltips; the menu's window belongs there, as on Windows, so that a person who opened a
// document over it finds it again (linked with --wrap=XChangeProperty).
int __wrap_XChangeProperty(Display* display, Window window, Atom property, Atom type, int format, int mode,
                           const unsigned char* data, int count)
{
    if (property == XInternAtom(display, "_NET_WM_STATE", False) && format == 32 && count == 1 &&
        *reinterpret_cast<const Atom*>(data) == XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False))
        return 1;
    return __real_XChangeProperty(display, window, property, type, format, mode, data, count);
}

// Input-method modifiers matter only to an input method, and setting them loads the
// locale's whole Xlib description, about 1 ms (linked with --wrap=XSetLocaleModifiers).
char* __wrap_XSetLocaleModifiers(const char*)
{
    static char none[] = "";
    return none;
}

// FLTK loads Xrandr to follow changes of the screen's size, which the menu never follows:
// its window keeps its place for the whole run (linked with --wrap=dlopen).
void* __wrap_dlopen(const char* file, int mode)
{
    if (file && std::strncmp(file, "libXrandr.so", std::strlen("libXrandr.so")) == 0) return nullptr;
    return __real_dlopen(file, mode);
}

// The menu has no text field, so it needs no input method; opening one parses the
// locale's whole compose table, about 10 ms of every start (linked with --wrap=XOpenIM).
// FLTK then reads keys without one, which is all that buttons need.
XIM __wrap_XOpenIM(Display*, XrmDatabase, char*, char*) { return nullptr; }

Bool XineramaIsActive(Display* display) { return Screens(display).empty() ? False : True; }

// FLTK frees the answer with XFree, as it would libXinerama's.
XineramaScreenInfo* XineramaQueryScreens(Display* display, int* number)
{
    const std::vector<XineramaScreenInfo>& screens = Screens(display);
    *number = 0;
    if (screens.empty()) return nullptr;
    auto* copy = static_cast<XineramaScreenInfo*>(std::malloc(screens.size() * sizeof(XineramaScreenInfo)));
    if (!copy) return nullptr;
    std::memcpy(copy, screens.data(), screens.size() * sizeof(XineramaScreenInfo));
    *number = static_cast<int>(screens.size());
    return copy;
}

// Xfixes would tell FLTK of clipboard changes; the menu neither reads nor offers the
// clipboard, so it is answered as absent and never loaded.
Bool XFixesQueryExtension(Display*, int*, int*) { return False; }

void XFixesSelectSelectionInput(Display*, Window, Atom, unsigned long) {}

XcursorImage* XcursorImageCreate(int width, int height)
{
    static const auto real = Lookup<decltype(XcursorImageCreate)>(kXcursor, "XcursorImageCreate");
    return real ? real(width, height) : nullptr;
}

void XcursorImageDestroy(XcursorImage* image)
{
    static const auto real = Lookup<decltype(XcursorImageDestroy)>(kXcursor, "XcursorImageDestroy");
    if (real) real(image);
}

Cursor XcursorImageLoadCursor(Display* display, const XcursorImage* image)
{
    static const auto real = Lookup<decltype(XcursorImageLoadCursor)>(kXcursor, "XcursorImageLoadCursor");
    return real ? real(display, image) : None;
}

Status XdbeQueryExtension(Display* display, int* major, int* minor)
{
    static const auto real = Lookup<decltype(XdbeQueryExtension)>(kXext, "XdbeQueryExtension");
    return real ? real(display, major, minor) : 0;
}

XdbeScreenVisualInfo* XdbeGetVisualInfo(Display* display, Drawable* screens, int* count)
{
    static const auto real = Lookup<decltype(XdbeGetVisualInfo)>(kXext, "XdbeGetVisualInfo");
    return real ? real(display, screens, count) : nullptr;
}

void XdbeFreeVisualInfo(XdbeScreenVisualInfo* info)
{
    static const auto real = Lookup<decltype(XdbeFreeVisualInfo)>(kXext, "XdbeFreeVisualInfo");
    if (real) real(info);
}

XdbeBackBuffer XdbeAllocateBackBufferName(Display* display, Window window, XdbeSwapAction action)
{
    static const auto real = Lookup<decltype(XdbeAllocateBackBufferName)>(kXext, "XdbeAllocateBackBufferName");
    return real ? real(display, window, action) : None;
}

Status XdbeDeallocateBackBufferName(Display* display, XdbeBackBuffer buffer)
{
    static const auto real = Lookup<decltype(XdbeDeallocateBackBufferName)>(kXext, "XdbeDeallocateBackBufferName");
    return real ? real(display, buffer) : 0;
}

Status XdbeSwapBuffers(Display* display, XdbeSwapInfo* info, int count)
{
    static const auto real = Lookup<decltype(XdbeSwapBuffers)>(kXext, "XdbeSwapBuffers");
    return real ? real(display, info, count) : 0;
}

} // extern "C"
