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
 * i686-w64-mingw32-gcc -O2 -s -static -mwindows. */
#include <stdlib.h>
#include <windows.h>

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

static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        const BITMAPINFOHEADER *h = &info->bmiHeader;
        SetDIBitsToDevice(dc, 0, 0, h->biWidth, abs(h->biHeight), 0, 0, 0, abs(h->biHeight), bits, info,
                          DIB_RGB_COLORS);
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

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command, int show)
{
    (void)previous, (void)command;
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
    HWND window = CreateWindowExW(0, L"limit", title, WS_POPUP, x, y, WIDTH, HEIGHT, NULL, NULL, instance, NULL);
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
