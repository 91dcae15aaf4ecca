#pragma once
// The menu window on Win32: a borderless popup built from the design table, with the
// picture and the two labels painted beneath five native push buttons, and Timer1.

#include <windows.h>

#include <map>
#include <memory>
#include <string>

#include "host/host_win32.h"
#include "window/design.h"
#include "window/menu_events.h"
#include "window/menu_window.h"

namespace discmenu {

class Win32Window : public MenuWindow {
public:
    // Creates the window hidden, with its design values, and starts Timer1.
    Win32Window(HINSTANCE instance, const ScreenMetrics& density);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Where clicks, ticks and close requests (Alt+F4) go; set before the first message is
    // pumped, so no event is lost.
    void Connect(MenuEvents& events) { events_ = &events; }
    void Show();

    void SetCaption(ControlId control, const std::string& text) override;
    std::string Caption(ControlId control) const override;
    void SetFontSize(ControlId control, float points) override;
    void DisableAndHide(ControlId button) override;
    void SetGeometry(ControlId control, Property property, float twips) override;
    float Geometry(ControlId control, Property property) const override;
    void SetPicture(std::shared_ptr<Picture> picture) override;
    void StopTimer() override;
    WindowHandle Handle() const override { return hwnd_; }

private:
    struct PixelRect {
        int Left = 0, Top = 0, Width = 0, Height = 0;
    };
    // A label is text painted on the window; it has no window of its own.
    struct Label {
        FontDesign Design;
        HFONT Font = nullptr; // none: too small to draw
        COLORREF Color;
        UINT Format;
        bool VerticallyCentred;
    };

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnCreate();
    LRESULT OnEraseBackground(HDC dc);
    LRESULT OnPaint();
    LRESULT OnPrintClient(HDC dc);
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimer(WPARAM timerId);
    LRESULT OnClose();

    void CreateControls(HINSTANCE instance);
    void AddButton(HINSTANCE instance, ControlId id, int childId);
    void AddLabel(const ControlDesign& design);
    void MoveControl(ControlId control);
    HWND WindowOf(ControlId control) const;
    // Paints what lies within `area` (client coordinates).
    void PaintSurface(HDC dc, const RECT& area) const;
    void PaintLabel(HDC dc, ControlId control, const RECT& area) const;
    void ClickFocusedButton();
    double PixelTwips(Property property) const;

    ScreenMetrics density_;
    MenuEvents* events_ = nullptr;
    bool shown_ = false;
    HWND hwnd_ = nullptr;
    HBRUSH background_ = nullptr;
    HFONT buttonFont_ = nullptr;
    std::shared_ptr<Win32Picture> picture_;
    std::map<ControlId, HWND> buttons_;
    std::map<ControlId, Label> labels_;
    std::map<ControlId, std::string> captions_;
    std::map<ControlId, PixelRect> pixels_;
    std::map<std::pair<ControlId, Property>, float> twips_;
};

// Runs the message loop until WM_QUIT and returns its exit code; tells `host` when the
// window is first drawn.
int RunMessageLoop(Win32Host& host);

} // namespace discmenu
