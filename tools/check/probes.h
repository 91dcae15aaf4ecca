#pragma once
// What the disc checker asks of the files a disc names and of the medium it is on: can
// each system start a program, play a sound, find a file? Read-only: nothing here changes
// a file.

#include <istream>
#include <optional>
#include <string>

namespace discmenu::check {

enum class Platform { Linux, Windows };

const char* NameOf(Platform platform);

// What happens when the menu starts a program file there.
struct ProgramVerdict {
    std::string Started;     // the file started: on Linux, the Linux twin of a Windows name
    std::string Problem;     // why it cannot be started, following "which"; empty when it can
    bool Certain = true;     // false when it depends on the recipient's system
};

ProgramVerdict JudgeProgram(const std::string& path, Platform platform);

// Why the start-up sound will not be heard there, following "which"; empty when it will.
std::string WhyNotPlayable(const std::string& path, Platform platform);

// Why a document or folder is not there, following "which"; empty when it is.
std::string WhyNotThere(const std::string& path);

// Whether a file or directory is there with exactly this name (case and separators).
bool ExistsAsWritten(const std::string& path);

// Whether it is there once Windows' rules apply: "\" as separator, case ignored.
bool ExistsOnWindows(const std::string& path);

// Whether the name is a program on Windows by its extension (.exe, .com, .bat, .cmd).
bool HasProgramExtension(const std::string& path);

// Where the FAT file system holding `directory` is mounted, as the kernel tells it;
// nullopt on any other file system or when the kernel does not tell.
std::optional<std::string> FatMountOf(const std::string& directory);

// The same from the lines of a mountinfo file.
std::optional<std::string> FatMountIn(std::istream& mountInfo, const std::string& directory);

} // namespace discmenu::check
