#include "frontend/win32/win32_window.h"

#include <algorithm>
#include <stdexcept>

#include "frontend/win32/resource.h"
#include "window/geometry.h"
#include "window/units.h"

namespace discmenu {

namespace {

constexpr wchar_t kClassName[] = L"discmenu.Form1";
constexpr UINT_PTR kTimerId = 1;
// Child ids stay clear of IDOK and IDCANCEL, which the dialog manager sends for Enter and Escape.
constexpr int kFirstButtonId = 100;

// WS_POPUP removes every decoration: no title bar, no close box, nothing to move or size by.
constexpr DWORD kWindowStyle = WS_POPUP | WS_CLIPCHILDREN;
// Lets the dialog manager walk into the buttons for Tab.
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT;
// A caption wider than its button wraps onto more lines.
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE;

// The title is wrapped and centred both ways in its box (from its top when it is taller),
// the credit line starts at its top left, as the FLTK build draws them. Both are clipped
// to their box.
constexpr UINT kTitleFormat = DT_CENTER | DT_WORDBREAK;
constexpr UINT kCreditFormat = DT_LEFT | DT_TOP | DT_WORDBREAK;

COLORREF ToColorRef(Rgb color) { return RGB(color.Red, color.Green, color.Blue); }

HFONT CreateDesignFont(const FontDesign& font, int pixels)
{
    return CreateFontW(-pixels, 0, 0, 0, font.Weight, font.Italic, FALSE, FALSE, static_cast<DWORD>(font.CharSet),
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       Utf8ToWide(font.Name).c_str());
}

// The system's dialog face, as DEFAULT_GUI_FONT has it, at the design's height in pixels:
// the stock font itself grows with the display's density while the buttons keep their
// pixel sizes, so at 144 DPI long captions wrapped and were cut, and "Quitter" lost its "r".
HFONT CreateButtonFont(int pixels)
{
    LOGFONTW font = {};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    font.lfHeight = -pixels;
    font.lfWidth = 0;
    return CreateFontIndirectW(&font);
}

void RegisterWindowClass(HINSTANCE instance, HBRUSH background, WNDPROC procedure)
{
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_ICON1));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_ICON1), IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassExW(&windowClass)) throw HostError(ErrorText::CreateWindow, {}, SystemFailure(GetLastError()));
}

} // namespace

Win32Window::Win32Window(HINSTANCE instance, const ScreenMetrics& density)
    : density_(density), background_(CreateSolidBrush(ToColorRef(kForm1Design.Background))),
      buttonFont_(CreateButtonFont(kForm1Design.ButtonFontPixels))
{
    RegisterWindowClass(instance, background_, WindowProc);
    // WM_NCCREATE stores `this` and WM_CREATE starts Timer1, both before this returns.
    CreateWindowExW(kWindowExStyle, kClassName, L"", kWindowStyle, 0, 0, kWindowWidthPixels, kWindowHeightPixels,
                    nullptr, nullptr, instance, this);
    if (!hwnd_) throw HostError(ErrorText::CreateWindow, {}, SystemFailure(GetLastError()));
    CreateControls(instance);
    for (Property p : kAllProperties) SetGeometry(ControlId::Form1, p, kForm1Design.Rect.Of(p));
}

Win32Window::~Win32Window()
{
    if (hwnd_) DestroyWindow(hwnd_);
    for (auto& [id, label] : labels_)
        if (label.Font) DeleteObject(label.Font);
    DeleteObject(background_);
    DeleteObject(buttonFont_);
}

void Win32Window::CreateControls(HINSTANCE instance)
{
    for (const ControlDesign& control : kForm1Design.Controls) {
        if (control.Kind == ControlKind::Timer) continue;
        if (control.Kind == ControlKind::Label) AddLabel(control);
        SetCaption(control.Id, std::string(control.Caption));
        if (control.Font) SetFontSize(control.Id, static_cast<float>(control.Font->Points));
        for (Property p : kAllProperties) SetGeometry(control.Id, p, control.Rect.Of(p));
    }
    // Creation order is the dialog manager's tab order.
    int childId = kFirstButtonId;
    for (ControlId id : ButtonsInTabOrder()) AddButton(instance, id, childId++);
}

// Made at its place with its caption, so that nothing needs changing before it is shown.
void Win32Window::AddButton(HINSTANCE instance, ControlId id, int childId)
{
    const PixelRect& rect = pixels_.at(id);
    const HWND button = CreateWindowExW(0, L"BUTTON", Utf8ToWide(captions_.at(id)).c_str(), kButtonStyle, rect.Left,
                                        rect.Top, rect.Width, rect.Height, hwnd_,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(childId)), instance, nullptr);
    if (!button) throw HostError(ErrorText::CreateWindow, {}, SystemFailure(GetLastError()));
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont_), FALSE);
    buttons_[id] = button;
}

void Win32Window::AddLabel(const ControlDesign& design)
{
    if (!design.Font) throw std::logic_error("a label without a font");
    const COLORREF color = design.TextColor ? ToColorRef(*design.TextColor) : GetSysColor(COLOR_BTNTEXT);
    const UINT format = design.Id == ControlId::Label4 ? kTitleFormat : kCreditFormat;
    labels_[design.Id] = Label{*design.Font, nullptr, color, format, design.Id == ControlId::Label4};
}

void Win32Window::Show()
{
    shown_ = true;
    for (ControlId id : ButtonsInTabOrder()) MoveControl(id);
    MoveControl(ControlId::Form1);
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    SetForegroundWindow(hwnd_);
    for (ControlId id : ButtonsInTabOrder()) {
        if (IsWindowVisible(buttons_.at(id))) {
            SetFocus(buttons_.at(id));
            break;
        }
    }
    // Painted once the focus is set: the focused button is drawn once, as focused.
    UpdateWindow(hwnd_);
}

LRESULT CALLBACK Win32Window::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return self ? self->Dispatch(message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT Win32Window::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: return OnCreate();
    case WM_ERASEBKGND: return OnEraseBackground(reinterpret_cast<HDC>(wParam));
    case WM_PAINT: return OnPaint();
    case WM_PRINTCLIENT: return OnPrintClient(reinterpret_cast<HDC>(wParam));
    case WM_COMMAND: return OnCommand(wParam, lParam);
    case WM_TIMER: return OnTimer(wParam);
    case WM_CLOSE: return OnClose();
    default: return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

LRESULT Win32Window::OnCreate()
{
    SetTimer(hwnd_, kTimerId, kTimerPeriodMs, nullptr);
    return 0;
}

// The background colour shows only where the picture does not cover the window (the
// picture is opaque once flattened): the rest is painted once, by OnPaint.
LRESULT Win32Window::OnEraseBackground(HDC dc)
{
    RECT client;
    GetClientRect(hwnd_, &client);
    const int saved = SaveDC(dc);
    if (picture_) ExcludeClipRect(dc, 0, 0, picture_->ShownWidth(), picture_->ShownHeight());
    FillRect(dc, &client, background_);
    RestoreDC(dc, saved);
    return 1;
}

LRESULT Win32Window::OnPaint()
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(hwnd_, &paint);
    PaintSurface(dc, paint.rcPaint);
    EndPaint(hwnd_, &paint);
    return 0;
}

// Themed buttons ask for what lies beneath their rounded corners: the picture, not the
// bare background colour. Each asks for its own rectangle, which is all that is painted.
LRESULT Win32Window::OnPrintClient(HDC dc)
{
    RECT area;
    if (GetClipBox(dc, &area) == ERROR) GetClientRect(hwnd_, &area);
    FillRect(dc, &area, background_);
    PaintSurface(dc, area);
    return 0;
}

void Win32Window::PaintSurface(HDC dc, const RECT& area) const
{
    if (picture_) {
        RECT shown = {0, 0, picture_->ShownWidth(), picture_->ShownHeight()};
        if (IntersectRect(&shown, &shown, &area)) {
            const HDC source = CreateCompatibleDC(dc);
            const HGDIOBJ previous = SelectObject(source, picture_->Bitmap());
            BitBlt(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, source, shown.left,
                   shown.top, SRCCOPY);
            SelectObject(source, previous);
            DeleteDC(source);
        }
    }
    SetBkMode(dc, TRANSPARENT);
    // The design lists the topmost control first: paint from the bottom up.
    std::for_each(kForm1Design.Controls.rbegin(), kForm1Design.Controls.rend(), [&](const ControlDesign& control) {
        if (control.Kind == ControlKind::Label) PaintLabel(dc, control.Id, area);
    });
}

void Win32Window::PaintLabel(HDC dc, ControlId control, const RECT& area) const
{
    const Label& label = labels_.at(control);
    if (!label.Font) return;
    const PixelRect& box = pixels_.at(control);
    const RECT clip = {box.Left, box.Top, box.Left + box.Width, box.Top + box.Height};
    RECT visible;
    if (!IntersectRect(&visible, &clip, &area)) return;
    const std::wstring text = Utf8ToWide(captions_.at(control));
    const HGDIOBJ previous = SelectObject(dc, label.Font);
    RECT place = clip;
    if (label.VerticallyCentred) {
        // DT_VCENTER works on single lines only: measure the wrapped block and move it.
        RECT measured = clip;
        DrawTextW(dc, text.c_str(), -1, &measured, label.Format | DT_CALCRECT);
        const int height = measured.bottom - measured.top;
        place.top += CentredTextTop(box.Height, height);
        place.bottom = place.top + height;
    }
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    SetTextColor(dc, label.Color);
    DrawTextW(dc, text.c_str(), -1, &place, label.Format | DT_NOCLIP);
    RestoreDC(dc, saved);
    SelectObject(dc, previous);
}

LRESULT Win32Window::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // Enter with no default button arrives as IDOK: it presses the focused button.
    if (id == IDOK) ClickFocusedButton();
    // Escape arrives as IDCANCEL; the menu has no cancel button, so it does nothing.
    if (id == IDOK || id == IDCANCEL || HIWORD(wParam) != BN_CLICKED) return 0;
    for (const auto& [control, button] : buttons_)
        if (button == reinterpret_cast<HWND>(lParam) && events_) events_->Click(control);
    return 0;
}

void Win32Window::ClickFocusedButton()
{
    const HWND focus = GetFocus();
    for (const auto& [control, button] : buttons_)
        if (button == focus && IsWindowEnabled(button) && events_) events_->Click(control);
}

LRESULT Win32Window::OnTimer(WPARAM timerId)
{
    if (timerId == kTimerId && events_) events_->Tick();
    return 0;
}

LRESULT Win32Window::OnClose()
{
    if (events_) events_->CloseRequested();
    return 0;
}

double Win32Window::PixelTwips(Property property) const
{
    const bool vertical = property == Property::Top || property == Property::Height;
    return vertical ? density_.TwipsPerPixelY : density_.TwipsPerPixelX;
}

void Win32Window::SetCaption(ControlId control, const std::string& text)
{
    captions_[control] = text;
    if (const auto button = buttons_.find(control); button != buttons_.end())
        SetWindowTextW(button->second, Utf8ToWide(text).c_str());
    // The title also names the window for the task bar and Alt+Tab.
    if (control == ControlId::Label4) SetWindowTextW(hwnd_, Utf8ToWide(text).c_str());
    if (labels_.count(control)) InvalidateRect(hwnd_, nullptr, TRUE);
}

std::string Win32Window::Caption(ControlId control) const { return captions_.at(control); }

void Win32Window::SetFontSize(ControlId control, float points)
{
    Label& label = labels_.at(control);
    if (label.Font) DeleteObject(label.Font);
    label.Font = nullptr;
    // Nothing to draw at 0 (a height of 0 would even mean "the default size").
    const int pixels = FontPixels(points, density_.TwipsPerPixelY);
    if (pixels > 0) label.Font = CreateDesignFont(label.Design, pixels);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32Window::DisableAndHide(ControlId button)
{
    EnableWindow(buttons_.at(button), FALSE);
    ShowWindow(buttons_.at(button), SW_HIDE);
}

void Win32Window::SetGeometry(ControlId control, Property property, float twips)
{
    twips_[{control, property}] = twips;
    PixelRect& rect = pixels_[control];
    const int pixels = TwipsToPixels(twips, PixelTwips(property));
    switch (property) {
    case Property::Left: rect.Left = pixels; break;
    case Property::Top: rect.Top = pixels; break;
    case Property::Width: rect.Width = std::max(pixels, 0); break;
    case Property::Height: rect.Height = std::max(pixels, 0); break;
    }
    MoveControl(control);
}

// Until the window is shown, only the place is kept: start-up sets each side of every
// control in turn, and Wine gives a hidden top-level window a new surface at every change of
// its size (moving them as they were set took 15 ms of a 140 ms start). Show places each
// control once, where it differs from where it was made.
void Win32Window::MoveControl(ControlId control)
{
    if (!shown_) return;
    const HWND target = WindowOf(control);
    if (!target) {
        InvalidateRect(hwnd_, nullptr, TRUE); // a label: repainted in its new place
        return;
    }
    const PixelRect& rect = pixels_.at(control);
    RECT now;
    GetWindowRect(target, &now);
    if (target != hwnd_) MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&now), 2);
    if (now.left == rect.Left && now.top == rect.Top && now.right - now.left == rect.Width &&
        now.bottom - now.top == rect.Height)
        return;
    SetWindowPos(target, nullptr, rect.Left, rect.Top, rect.Width, rect.Height, SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND Win32Window::WindowOf(ControlId control) const
{
    if (control == ControlId::Form1) return hwnd_;
    const auto button = buttons_.find(control);
    return button != buttons_.end() ? button->second : nullptr;
}

// The window and the buttons report their real size, in whole pixels as twips; before the
// window shows, the size they will be given there.
float Win32Window::Geometry(ControlId control, Property property) const
{
    if (property == Property::Left || property == Property::Top) return twips_.at({control, property});
    const PixelRect& rect = pixels_.at(control);
    const HWND target = WindowOf(control);
    RECT real = {0, 0, rect.Width, rect.Height};
    if (target && shown_) GetWindowRect(target, &real);
    const int pixels = property == Property::Width ? real.right - real.left : real.bottom - real.top;
    return static_cast<float>(PixelsToTwips(pixels, PixelTwips(property)));
}

void Win32Window::SetPicture(std::shared_ptr<Picture> picture)
{
    picture_ = std::dynamic_pointer_cast<Win32Picture>(picture);
    if (picture_) picture_->FlattenOnto(ToColorRef(kForm1Design.Background));
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32Window::StopTimer() { KillTimer(hwnd_, kTimerId); }

int RunMessageLoop(Win32Host& host)
{
    MSG message;
    bool drawn = false;
    for (;;) {
        // Start-up left paints (and perhaps a tick) in the queue: once none is left, the
        // window is drawn. Under Wine, finding the queue empty also puts it on the screen.
        if (!drawn && !PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            drawn = true;
            host.WindowDrawn();
        }
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) return static_cast<int>(message.wParam);
        DispatchWithDialogKeys(message);
    }
}

} // namespace discmenu
