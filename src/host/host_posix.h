#pragma once
// The host services on Linux and other POSIX systems: everything that needs the operating
// system but no window. A front end derives from it for the screen, pictures and events.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/host.h"
#include "settings/ini_file.h"

namespace discmenu {

class PosixHost : public Host {
public:
    PosixHost();

    std::string ProgramDirectory() override;
    char PathSeparator() const override { return '/'; }
    int ReadProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                          std::string& buffer, int size, const std::string& path) override;
    int OpenDocument(WindowHandle window, const char* verb, const std::string& path,
                     const char* parameters, const std::string& workingDirectory, int showCommand) override;
    void StartProgram(const std::string& path, int windowStyle) override;
    int PlaySoundAsync(const std::string& path, unsigned flags) override;
    void EndProgram() override;
    void EndProgramOnError() override;

private:
    // The settings file is read once per path and kept: all sixteen reads share it.
    std::map<std::string, IniFile> profiles_;
    // The full path of the desktop's document opener, or empty when there is none.
    std::string documentOpener_;
    // The running program's directory, once found; never empty then.
    std::string programDirectory_;
};

// A path as a disc made on Windows writes it, made usable here: backslashes become "/",
// and a component missing with its exact case is looked up case-insensitively.
std::string ResolvePath(const std::string& path);

// A disc for both systems names its programs "name.exe" (or .com, .bat, .cmd); the Linux
// version of such a program sits beside it as "name". Returns that twin when it is there and
// can be started (see ProgramCommand), else `file`.
std::string NativeProgram(const std::string& file);

// The command line that starts the regular file `file`: the file alone when it may be
// executed; without its execute bit, an ELF program after the dynamic loader it names, a
// "#!" script after its interpreter. Empty when the file cannot be started that way.
std::vector<std::string> ProgramCommand(const std::string& file);

// The full path of the file holding the running program, also when it was started through
// the dynamic loader; empty when the system does not tell.
std::string RunningExecutable();


// A regular file read in chunks, or nullptr: a directory, a FIFO, a device, a dangling link
// or a file that cannot be opened reads as missing, and opening it never blocks.
std::unique_ptr<ByteSource> OpenRegularFile(const std::string& path);
SourceOpener RegularFileOpener(const std::string& path);
// Whether `path` (links followed) is a regular file of at most `largestBytes`; nothing is
// opened to tell.
bool IsRegularFile(const std::string& path, std::uint64_t largestBytes = UINT64_MAX);

// Up to `into.size()` bytes at `offset` of the open file `fd`, fewer only where the file
// ends; -1 when the system cannot read them.
std::ptrdiff_t ReadFullyAt(int fd, std::uint64_t offset, std::span<std::uint8_t> into);

// The first `name` in a directory of `searchPath` (":"-separated) that is an executable
// regular file, as a full path; empty when there is none. Empty, "." and other relative
// entries are skipped: they name the current directory, which may be the disc.
std::string FindInAbsolutePath(const std::string& name, const std::string& searchPath);

// The system's own words for errno `error`.
std::string SystemReason(int error);

// The same with errno's portable code, for a failure the menu shows.
inline SystemWords SystemFailure(int error) { return {SystemReason(error), static_cast<std::errc>(error)}; }

} // namespace discmenu
