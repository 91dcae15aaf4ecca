#pragma once
// The host services on Windows: the kernel's profile reader, the shell's document opener,
// CreateProcessW, the multimedia sound player and WIC for pictures (the last three found on
// first use: system_dll_win32.h). Texts are UTF-8 in the core; the 8-bit (ANSI) and UTF-16
// copies are made here and nowhere else.

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "host/host.h"
#include "host/profile_win32.h"

namespace discmenu {

// The shown part of a picture (its top-left 640 x 480 at most) in a 32-bit top-down DIB
// section, drawn at its own pixel size.
class Win32Picture : public Picture {
public:
    // A transparent DIB of the shown size; throws HostError naming `path` when none is made.
    Win32Picture(int width, int height, int shownWidth, int shownHeight, const std::string& path);
    ~Win32Picture() override;
    Win32Picture(const Win32Picture&) = delete;
    Win32Picture& operator=(const Win32Picture&) = delete;

    int WidthPixels() const override { return width_; }
    int HeightPixels() const override { return height_; }
    int ShownWidth() const { return shownWidth_; }
    int ShownHeight() const { return shownHeight_; }
    HBITMAP Bitmap() const { return bitmap_; }
    // Blue, green, red and alpha, ShownWidth() * 4 bytes to a row, top row first.
    BYTE* Bits() const { return static_cast<BYTE*>(bits_); }
    // Blends the transparent parts over `background` once, so a plain BitBlt draws it.
    void FlattenOnto(COLORREF background);
    // Said by the decoder that filled every pixel opaque: FlattenOnto has nothing to do.
    void MarkOpaque() { opaque_ = true; }

private:
    HBITMAP bitmap_ = nullptr;
    void* bits_ = nullptr;
    int width_, height_, shownWidth_, shownHeight_;
    bool opaque_ = false;
};

// Loads a picture as the menu shows it: BMP through our own reader, PNG, JPEG and GIF
// through WIC once our checks passed. Throws HostError.
std::shared_ptr<Win32Picture> LoadWin32Picture(const std::string& path);

class Win32Host : public Host {
public:
    // Makes the process DPI aware: a scaled display then reports its real pixels.
    Win32Host();
    Win32Host(const Win32Host&) = delete;
    Win32Host& operator=(const Win32Host&) = delete;

    std::string ProgramDirectory() override;
    char PathSeparator() const override { return '\\'; }
    ScreenMetrics GetScreenMetrics() override;
    int ReadProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                          std::string& buffer, int size, const std::string& path) override;
    std::shared_ptr<Picture> LoadPictureFile(const std::string& path) override;
    int OpenDocument(WindowHandle window, const char* verb, const std::string& path, const char* parameters,
                     const std::string& workingDirectory, int showCommand) override;
    void StartProgram(const std::string& path, int windowStyle) override;
    // Asked for before the window is drawn, the sound starts once it is (WindowDrawn): the
    // player loading and starting its thread beside the menu delayed its first frame.
    int PlaySoundAsync(const std::string& path, unsigned flags) override;
    void PumpEvents() override;
    void EndProgram() override;
    void ShowErrorBox(const std::string& title, const std::string& text) override;
    void EndProgramOnError() override;

    // The front end's word that its window is drawn: a sound asked for before starts now.
    void WindowDrawn();

private:
    int PlayNow(const std::string& path, unsigned flags);

    bool windowDrawn_ = false;
    std::optional<std::pair<std::string, unsigned>> pendingSound_;
    // Each settings file is looked at once, by path: all sixteen reads share that look.
    std::map<std::string, Win32Profile> profiles_;
};

// The boundary conversions: UTF-8 to and from UTF-16 and the ANSI code page.
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);
std::string Utf8ToAnsi(std::string_view text);
std::string AnsiToUtf8(std::string_view bytes);

// The system's own words for a Win32 error code, in UTF-8, without the final line break.
std::string SystemReason(DWORD error);

// The same for a failure the menu shows, with the portable code of the common ones.
SystemWords SystemFailure(DWORD error);

// Whether `path` (UTF-8) is a file on a disk of at most `largestBytes`: not a directory, a
// device or a pipe. Nothing is opened for reading to tell: opening a device acts on it.
bool IsDiskFile(const std::string& path, std::uint64_t largestBytes = UINT64_MAX);

// Hands one retrieved message to its window, through the dialog manager first so that
// Tab, Enter and Space work among the buttons. Shared by PumpEvents and the main loop.
void DispatchWithDialogKeys(MSG& message);

} // namespace discmenu
