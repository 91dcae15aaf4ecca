#pragma once
// The services the menu needs from the operating system, behind one interface so the
// core runs unchanged on Win32, on POSIX and against the fakes of the unit tests.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/host_error.h"

namespace discmenu {

struct ScreenMetrics {
    double TwipsPerPixelX = 15;
    double TwipsPerPixelY = 15;
    double WidthTwips = 0;
    double HeightTwips = 0;
};

// A loaded background picture; only the front end that asked for it knows its insides.
class Picture {
public:
    virtual ~Picture() = default;
    // The picture's own size, as its file declares it; only the part the window shows (its
    // top-left 640 x 480 at most) is kept.
    virtual int WidthPixels() const = 0;
    virtual int HeightPixels() const = 0;
};

// Opaque window handle of the menu window, handed to the document opener.
using WindowHandle = void*;

inline constexpr int kShowNormal = 1;     // show command / window style: normal, focused
inline constexpr unsigned kSoundAsync = 1; // play in the background; no "no default" flag
// Windows' player loads the whole sound file into memory before it plays, so a larger file
// (a sparse one may claim gigabytes) is a sound that cannot be played, on every system
// alike: 128 MiB is some twelve minutes of CD-quality stereo.
inline constexpr std::uint64_t kLargestSoundBytes = 128 * 1024 * 1024;

class Host {
public:
    virtual ~Host() = default;

    // The running program's directory; ends in a separator only at the root.
    virtual std::string ProgramDirectory() = 0;
    // "\" on Windows, "/" elsewhere: what BaseDir ends in.
    virtual char PathSeparator() const = 0;
    virtual ScreenMetrics GetScreenMetrics() = 0;

    // Reads one key like GetPrivateProfileStringA: `buffer` arrives as the 64-NUL
    // template; on return it starts with at most size - 1 characters of the value (or of
    // the default) followed by a NUL. Texts are UTF-8 on both sides of this call.
    virtual int ReadProfileString(std::string_view section, std::string_view key,
                                  std::string_view defaultValue, std::string& buffer, int size,
                                  const std::string& path) = 0;

    // Throws HostError when the file is missing, unreadable or not a picture.
    virtual std::shared_ptr<Picture> LoadPictureFile(const std::string& path) = 0;
    // The result is never examined by the menu: a failure is silent.
    virtual int OpenDocument(WindowHandle window, const char* verb, const std::string& path,
                             const char* parameters, const std::string& workingDirectory,
                             int showCommand) = 0;
    // Returns at once; throws HostError when the file is missing or not a program.
    virtual void StartProgram(const std::string& path, int windowStyle) = 0;
    // Returns at once while the sound plays; the result is never examined. Only a regular
    // file of at most kLargestSoundBytes is played; anything else is a sound that cannot be.
    virtual int PlaySoundAsync(const std::string& path, unsigned flags) = 0;
    virtual void PumpEvents() = 0;
    // Ends the program at once; no handler of the menu runs after it.
    virtual void EndProgram() = 0;

    // Shows a fatal error in a box of its own and returns once the user has dismissed it.
    virtual void ShowErrorBox(const std::string& title, const std::string& text) = 0;
    // Ends the program at once with status 1; no handler of the menu runs after it.
    virtual void EndProgramOnError() = 0;
};

} // namespace discmenu
