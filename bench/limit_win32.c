/* The least any program can do to show the demo disc's first frame on Windows: a 640x480
 * popup window, centred, with a 24-bit BMP read from disk drawn in it and the title painted
 * over it in one line, in the font the menu asks for at that size. It does nothing more
 * and nothing slower, so under Wine discmenu.exe's start-up divided by its start-up is
 * what our own code costs, whatever the machine's speed.
 *
 * It shows fond.bmp from its own directory, as the menu finds its files: copy it into the
 * demo disc beside discmenu.exe. It takes no arguments (splitting a command line would load
 * shell32, which the menu does not need either) and ends with status 1 when the picture
 * cannot be read or is not an uncompressed 24-bit BMP. Built as the menu is:
 * i686-w64-mingw32-gcc -O2 -s -static -mwindows.
 *
 * Built with -DLIMIT_BUTTONS it also shows the menu's five push buttons of the demo disc as
 * the menu makes them: real "BUTTON" children at its pixel rectangles, in its tab order, in
 * the system's dialog face at its button height, the first one focused. Nothing else of the
 * menu comes with them, so its time beside the plain build is what native buttons cost.
 * With -DLIMIT_COMMON_CONTROLS as well (link -lcomctl32, and embed a manifest that asks for
 * Microsoft.Windows.Common-Controls 6.0.0.0) it starts the common controls first, as the
 * menu does, and its buttons are drawn in the system's current visual style; without it
 * they are user32's classic buttons and comctl32 is never loaded. */
#include <stdlib.h>
#include <windows.h>
#ifdef LIMIT_COMMON_CONTROLS
#ifndef LIMIT_BUTTONS
#error "LIMIT_COMMON_CONTROLS styles the buttons of LIMIT_BUTTONS: define both"
#endif
#include <commctrl.h>
#endif

#define WIDTH 640
#define HEIGHT 480

/* The menu's title at "taille police=30" on a 96 DPI display: 30 points of its title face,
 * regular, ANSI character set, light green, centred in its box (pixels of the design). */
#define TITLE_PIXELS 40
#define TITLE_FACE L"Ariston"
#define TITLE_COLOUR RGB(192, 255, 192)
static const RECT title_box = {88, 168, 88 + 505, 168 + 105};

static const wchar_t title[] = L"Nos photos de vacances"; /* the demo's auto.ini */
static BYTE *file;        /* the whole BMP file */
static BITMAPINFO *info;  /* its header, inside `file` */
static const BYTE *bits;  /* its pixels, inside `file` */

#ifdef LIMIT_BUTTONS
/* The menu's push buttons on the demo disc, in its tab order: its pixel rectangles and the
 * captions of the demo's auto.ini. */
static const struct {
    int left, top, width, height;
    const wchar_t *caption;
} buttons[] = {
    {144, 304, 353, 33, L"Voir les photos dans le navigateur"},
    {144, 344, 353, 33, L"Voir le diaporama"},
    {544, 304, 65, 153, L"Quitter"},
    {144, 384, 353, 33, L"Ouvrir la visionneuse"},
    {144, 424, 353, 33, L"Visionneuse en plein \u00e9cran"},
};
#define BUTTON_STYLE (WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE)
#define BUTTON_FONT_PIXELS 11
#define FIRST_BUTTON_ID 100 /* clear of IDOK and IDCANCEL, as the menu's are */
/* A parent with children must not paint over them when it repaints. */
#define WINDOW_STYLE (WS_POPUP | WS_CLIPCHILDREN)
#else
#define WINDOW_STYLE WS_POPUP
#endif

/* Reads the BMP whole; 0 when it is not there or not a 24-bit uncompressed BMP. */
static int read_picture(const wchar_t *path)
{
    HANDLE handle = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (handle == INVALID_HANDLE_VALUE) return 0;
    DWORD size = GetFileSize(handle, NULL), got = 0;
    file = size != INVALID_FILE_SIZE ? HeapAlloc(GetProcessHeap(), 0, size) : NULL;
    BOOL read = file && ReadFile(handle, file, size, &got, NULL) && got == size;
    CloseHandle(handle);
    if (!read || size < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) || file[0] != 'B' || file[1] != 'M')
        return 0;
    const BITMAPFILEHEADER *header = (const BITMAPFILEHEADER *)file;
    info = (BITMAPINFO *)(file + sizeof(BITMAPFILEHEADER));
    const BITMAPINFOHEADER *h = &info->bmiHeader;
    const DWORD stride = ((DWORD)abs(h->biWidth) * 3 + 3) & ~3u;
    if (h->biBitCount != 24 || h->biCompression != BI_RGB || header->bfOffBits > size ||
        (size - header->bfOffBits) / stride < (DWORD)abs(h->biHeight))
        return 0;
    bits = file + header->bfOffBits;
    return 1;
}

static void draw_picture(HDC dc)
{
    const BITMAPINFOHEADER *h = &info->bmiHeader;
    SetDIBitsToDevice(dc, 0, 0, h->biWidth, abs(h->biHeight), 0, 0, 0, abs(h->biHeight), bits, info,
                      DIB_RGB_COLORS);
}

static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        draw_picture(dc);
        HFONT font = CreateFontW(-TITLE_PIXELS, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                 TITLE_FACE);
        HGDIOBJ previous = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, TITLE_COLOUR);
        RECT box = title_box;
        DrawTextW(dc, title, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        DeleteObject(SelectObject(dc, previous));
        EndPaint(window, &paint);
        return 0;
    }
#ifdef LIMIT_BUTTONS
    /* Themed buttons ask for what lies under their rounded corners: the picture. Each asks
     * with its own rectangle as the clip, so only that much of it is drawn. */
    case WM_PRINTCLIENT:
        draw_picture((HDC)w);
        return 0;
#endif
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

static void picture_path(wchar_t *path, DWORD size)
{
    DWORD length = GetModuleFileNameW(NULL, path, size);
    while (length > 0 && path[length - 1] != L'\\') length--;
    lstrcpynW(path + length, L"fond.bmp", (int)(size - length));
}

#ifdef LIMIT_BUTTONS
/* The system's dialog face, DEFAULT_GUI_FONT's, at the menu's button height in pixels. */
static HFONT button_font(void)
{
    LOGFONTW font = {0};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    font.lfHeight = -BUTTON_FONT_PIXELS;
    font.lfWidth = 0;
    return CreateFontIndirectW(&font);
}

/* Made at their places with their captions, in tab order (the dialog manager's is the order
 * of creation); the first one, to be focused. The font lives as long as the program. */
static HWND add_buttons(HWND parent, HINSTANCE instance)
{
    const HFONT font = button_font();
    HWND first = NULL;
    for (int i = 0; i < (int)(sizeof(buttons) / sizeof(buttons[0])); i++) {
        HWND button = CreateWindowExW(0, L"BUTTON", buttons[i].caption, BUTTON_STYLE, buttons[i].left, buttons[i].top,
                                      buttons[i].width, buttons[i].height, parent,
                                      (HMENU)(INT_PTR)(FIRST_BUTTON_ID + i), instance, NULL);
        SendMessageW(button, WM_SETFONT, (WPARAM)font, FALSE);
        if (!first) first = button;
    }
    return first;
}
#endif

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command, int show)
{
    (void)previous, (void)command;
#ifdef LIMIT_COMMON_CONTROLS
    /* As the menu's WinMain: with the manifest, this loads version 6 of the controls. */
    const INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
#endif
    wchar_t picture[MAX_PATH];
    picture_path(picture, MAX_PATH);
    if (!read_picture(picture)) return 1;

    WNDCLASSW type = {0};
    type.lpfnWndProc = window_proc;
    type.hInstance = instance;
    type.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
    type.lpszClassName = L"limit";
    RegisterClassW(&type);
    const int x = (GetSystemMetrics(SM_CXSCREEN) - WIDTH) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - HEIGHT) / 2;
    HWND window = CreateWindowExW(0, L"limit", title, WINDOW_STYLE, x, y, WIDTH, HEIGHT, NULL, NULL, instance, NULL);
#ifdef LIMIT_BUTTONS
    HWND first_button = add_buttons(window, instance);
#endif
    ShowWindow(window, show);
#ifdef LIMIT_BUTTONS
    SetFocus(first_button); /* before the first paint, so the focused button is drawn once */
#endif
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
