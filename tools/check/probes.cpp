/*
 * Judges, from stat results and the first bytes of each file, whether a program starts, whether a
 * sound plays and whether a file is found on Linux or Windows, and where the FAT mount holding a
 * folder is. JudgeProgram sends Windows paths to JudgeOnWindows as written and Linux paths, once
 * resolved, to JudgeOnLinuxWithTwin. That function prefers a Windows program's extensionless twin
 * and judges each candidate with JudgeOnLinux and JudgeShebang. WhyNotPlayable looks for Ogg or
 * RIFF WAVE data in the first 4096 bytes. FatMountIn picks the deepest mountinfo entry holding the
 * folder.
 */
#include "check/probes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <vector>

#include "host/batch_name.h"
#include "host/host_posix.h"
#include "settings/ini_file.h"

namespace discmenu::check {

namespace {

// Reads at most `bytes` bytes; a shorter file gives a shorter string, and a file that cannot be
// opened gives an empty one.
std::string Head(const std::string& path, std::size_t bytes)
{
    std::ifstream in(path, std::ios::binary);
    std::string head(bytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(bytes));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head;
}

// Whether `s` holds `what` at `at`; a file too short to hold it does not.
bool HoldsAt(const std::string& s, std::size_t at, std::string_view what)
{
    // The size test comes first so that s.size() - at cannot wrap around when `at` is past the
    // end.
    return s.size() >= at && s.size() - at >= what.size() && s.compare(at, what.size(), what) == 0;
}

bool StartsWith(const std::string& s, std::string_view prefix) { return HoldsAt(s, 0, prefix); }

std::string Extension(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.find_last_of("/\\");
    // A dot before the last separator belongs to a folder name: "tools.d/run" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && slash > dot)) return {};
    return FoldName(path.substr(dot));
}

// Assembles `size` little-endian bytes from `at`: the bytes 01 02 give 0x0201 = 513. The caller
// must have checked that they are there.
std::uint32_t Little(const std::string& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

struct WaveFormat {
    bool wave = false;
    unsigned format = 0; // 1: PCM; 0xFFFE: extensible, whose first sub-format bytes say the same
    unsigned bits = 0;
};

WaveFormat ReadWaveFormat(const std::string& head)
{
    WaveFormat wave;
    if (!StartsWith(head, "RIFF") || !HoldsAt(head, 8, "WAVE")) return wave;
    wave.wave = true;
    // Walks RIFF chunks from byte 12. Each has an 8-byte header (ID, then size) and odd sizes are
    // padded: a 3-byte chunk at 12 puts the next one at 12 + 8 + 3 + 1 = 24.
    for (std::size_t at = 12; at + 8 <= head.size();) {
        const std::uint32_t size = Little(head, at + 4, 4);
        // The format tag is at chunk offset 8 and the bits per sample at 22. For an extensible
        // format, the first two sub-format bytes sit at 32. A fmt chunk beyond the head leaves
        // format at 0.
        if (HoldsAt(head, at, "fmt ") && at + 24 <= head.size()) {
            wave.format = Little(head, at + 8, 2);
            wave.bits = Little(head, at + 22, 2);
            if (wave.format == 0xFFFE && at + 34 <= head.size()) wave.format = Little(head, at + 32, 2);
            break;
        }
        at += 8 + size + (size & 1);
    }
    return wave;
}

constexpr std::size_t kShebangLineBytes = 256; // the kernel reads no more of a "#!" line
// The extensions TwinOf strips; they also define HasProgramExtension.
constexpr std::string_view kWindowsProgramExtensions[] = {".exe", ".com", ".bat", ".cmd"};

bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Why `file` is not a regular file that is there, following "which"; empty when it is one.
std::string WhyAbsent(const std::string& file)
{
    struct stat info;
    // ENOTDIR covers a path through something that is a file, which is just as absent.
    if (stat(file.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? "is not on the disc" : "cannot be read here (" + SystemReason(errno) + ")";
    if (S_ISDIR(info.st_mode)) return "is a folder, not a file";
    if (!S_ISREG(info.st_mode)) return "is not a regular file";
    return {};
}

// The Linux twin a disc for both systems puts beside a Windows program: its name without
// the extension; empty for a name without one.
std::string TwinOf(const std::string& file)
{
    const std::string extension = Extension(file);
    for (std::string_view windows : kWindowsProgramExtensions)
        if (extension == windows) return file.substr(0, file.size() - extension.size());
    return {};
}

std::string BaseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// What is wrong with a "#!" line, as the kernel reads it; empty when its interpreter is there.
ProgramVerdict JudgeShebang(const std::string& head)
{
    // Takes what follows "#!" up to the first newline inside the 256-byte head, or the whole rest
    // when the head holds none: "#!/bin/sh -e\n" gives "/bin/sh -e".
    std::string line = head.substr(2, head.find('\n') == std::string::npos ? std::string::npos : head.find('\n') - 2);
    const std::size_t start = line.find_first_not_of(" \t");
    // A line holding only blanks names no interpreter.
    if (start == std::string::npos) return {{}, "starts with \"#!\" but names no interpreter after it", true};
    // Checked before parsing, so "#!/bin/sh\r" is reported as a line-end problem rather than as a
    // missing "/bin/sh\r".
    if (line.back() == '\r')
        return {{}, "ends its first line with a Windows line end (CR-LF), whose carriage return Linux reads as part of "
                    "the interpreter's name or argument; save it with Linux line ends (LF)",
                true};
    // The interpreter is the first word; anything after the next blank is its argument.
    const std::string interpreter = line.substr(start, line.find_first_of(" \t", start) - start);
    if (interpreter.front() != '/')
        return {{}, "names its interpreter \"" + interpreter + "\" without its full path; write \"#!/bin/sh\" or the like", true};
    // Only this problem is uncertain, since the interpreter's presence is checked on this system,
    // not on the recipient's.
    if (!Exists(interpreter))
        return {{}, "names the interpreter " + interpreter + ", which this system does not have; recipients without it "
                        "cannot start it",
                false};
    return {};
}

// Whether Linux starts the regular file `file` as the menu starts it.
ProgramVerdict JudgeOnLinux(const std::string& file)
{
    // Checks run in order: absence, then an MZ header, then "#!", then ELF, so a Windows program
    // is never judged as a script.
    if (const std::string absent = WhyAbsent(file); !absent.empty()) return {file, absent, true};
    const std::string head = Head(file, kShebangLineBytes);
    if (StartsWith(head, "MZ")) return {file, "is a Windows program", true};
    if (StartsWith(head, "#!")) {
        ProgramVerdict verdict = JudgeShebang(head);
        verdict.Started = file;
        return verdict;
    }
    // Neither ELF nor "#!": the message differs only by whether the file has an execute bit.
    if (!StartsWith(head, "\x7f" "ELF"))
        return {file, access(file.c_str(), X_OK) == 0
                          ? "is neither a Linux program nor a script (a script needs \"#!/bin/sh\", or another "
                            "interpreter, as its first line)"
                          : "has no execute bit and is neither a Linux program nor a script (a script needs "
                            "\"#!/bin/sh\", or another interpreter, as its first line)",
                true};
    // Without its x bit (a FAT stick, a disc without Rock Ridge) the menu starts a program
    // through the loader it names; a static one names none.
    if (ProgramCommand(file).empty())
        return {file, "is a Linux program without its execute bit that names no loader to start it through; give it "
                      "its execute bit (chmod +x)",
                true};
    // An ELF program with a loader to start it through is startable without an execute bit.
    return {file, {}, true};
}

ProgramVerdict JudgeOnLinuxWithTwin(const std::string& file)
{
    const std::string twin = TwinOf(file);
    if (!twin.empty() && Exists(twin)) {
        // The menu takes the twin only when it can start it; else it starts the Windows name.
        if (NativeProgram(file) == twin) return JudgeOnLinux(twin);
        ProgramVerdict verdict = JudgeOnLinux(file);
        if (!verdict.Problem.empty())
            verdict.Problem = "Linux cannot start, and its Linux twin " + BaseName(twin) +
                              " cannot take its place: it " + JudgeOnLinux(twin).Problem;
        return verdict;
    }
    ProgramVerdict verdict = JudgeOnLinux(file);
    const std::string head = Head(file, 4);
    // The file is taken as a Windows program when it is present and is neither ELF nor a script.
    const bool forWindows = WhyAbsent(file).empty() && !StartsWith(head, "\x7f" "ELF") && !StartsWith(head, "#!");
    // Only names with a Windows extension get this message: "setup.exe" with no "setup" beside it
    // asks for "setup".
    if (!twin.empty() && forWindows)
        verdict.Problem = "is a Windows program, and no Linux twin sits beside it; put one named \"" + BaseName(twin) +
                          "\" there (a script starting with \"#!/bin/sh\", or a Linux program)";
    return verdict;
}

ProgramVerdict JudgeOnWindows(const std::string& path)
{
    // Existence uses the resolved file, but the cmd.exe check looks at the path exactly as
    // written.
    const std::string file = ResolvePath(path);
    if (const std::string absent = WhyAbsent(file); !absent.empty()) return {file, absent, true};
    if (const auto special = CharacterCmdWouldReinterpret(path))
        return {file, "is a batch file whose path holds \"" + std::string(1, *special) +
                          "\", which cmd.exe would read as something else, so the menu refuses it",
                true};
    const std::string extension = Extension(file);
    // An MZ header, or a .bat or .cmd extension, is enough; any other file is refused.
    if (StartsWith(Head(file, 2), "MZ") || extension == ".bat" || extension == ".cmd") return {file, {}, true};
    return {file, "is not a Windows program (an .exe, .bat or .cmd file)", true};
}

// "/media/NAME" from mountinfo's "/media/NAME\040X": the kernel writes blanks and the like
// as three octal digits.
std::string Unescaped(const std::string& field)
{
    std::string text;
    for (std::size_t at = 0; at < field.size(); ++at) {
        // An escape needs a backslash followed by exactly three octal digits: "/media/A\040B"
        // becomes "/media/A B", since octal 040 is 32, a blank.
        const bool octal = field[at] == '\\' && at + 3 < field.size() &&
                           field.find_first_not_of("01234567", at + 1) >= at + 4;
        if (octal) {
            text += static_cast<char>(std::stoi(field.substr(at + 1, 3), nullptr, 8));
            at += 3;
        } else {
            text += field[at];
        }
    }
    return text;
}

bool Holds(const std::string& mountPoint, const std::string& directory)
{
    if (!directory.starts_with(mountPoint)) return false;
    // The prefix must end on a path boundary: "/media/usb" holds "/media/usb/disc" but not
    // "/media/usb2/disc". "/" holds everything.
    return mountPoint == "/" || directory.size() == mountPoint.size() || directory[mountPoint.size()] == '/';
}

} // namespace

const char* NameOf(Platform platform) { return platform == Platform::Linux ? "Linux" : "Windows"; }

ProgramVerdict JudgeProgram(const std::string& path, Platform platform)
{
    // Windows gets the path as written, because its batch check needs the original characters.
    return platform == Platform::Windows ? JudgeOnWindows(path) : JudgeOnLinuxWithTwin(ResolvePath(path));
}

std::string WhyNotPlayable(const std::string& path, Platform platform)
{
    const std::string file = ResolvePath(path);
    if (const std::string absent = WhyAbsent(file); !absent.empty()) return absent;
    // Shifting by 20 turns bytes into whole mebibytes: 33554432 gives 32.
    if (!IsRegularFile(file, kLargestSoundBytes))
        return "is larger than the " + std::to_string(kLargestSoundBytes >> 20) +
               " MB the menu plays (Windows' player loads the whole file into memory first)";
    const std::string head = Head(file, 4096);
    if (StartsWith(head, "OggS"))
        return platform == Platform::Windows ? "is Ogg Vorbis, which Windows' sound call does not play" : "";
    const WaveFormat wave = ReadWaveFormat(head);
    if (!wave.wave) return "is not a WAV sound";
    // Linux needs format tag 1 at 8 or 16 bits; an extensible file qualifies through the
    // sub-format read above.
    if (platform == Platform::Linux && !(wave.format == 1 && (wave.bits == 8 || wave.bits == 16)))
        return "is a WAV sound that is not 8- or 16-bit PCM, which the Linux sound library does not play";
    return {};
}

std::string WhyNotThere(const std::string& path)
{
    struct stat info;
    const std::string file = ResolvePath(path);
    // Unlike WhyAbsent, any kind of entry counts, folders included, since documents may be
    // folders.
    if (stat(file.c_str(), &info) == 0) return {};
    return errno == ENOENT || errno == ENOTDIR ? "is not on the disc" : "cannot be read here (" + SystemReason(errno) + ")";
}

bool ExistsAsWritten(const std::string& path) { return Exists(path); }

bool ExistsOnWindows(const std::string& path) { return Exists(ResolvePath(path)); }

bool HasProgramExtension(const std::string& path) { return !TwinOf(path).empty(); }

std::optional<std::string> FatMountIn(std::istream& mountInfo, const std::string& directory)
{
    std::string line, best;
    bool fat = false;
    while (std::getline(mountInfo, line)) {
        // ID PARENT MAJOR:MINOR ROOT MOUNT-POINT OPTIONS... - TYPE SOURCE OPTIONS
        std::vector<std::string> fields;
        // Splits on single blanks; running to line.size() inclusive keeps a final, possibly empty,
        // field.
        for (std::size_t at = 0; at <= line.size();) {
            const std::size_t end = std::min(line.find(' ', at), line.size());
            fields.push_back(line.substr(at, end - at));
            at = end + 1;
        }
        std::size_t dash = 0;
        while (dash < fields.size() && fields[dash] != "-") ++dash;
        // Optional fields end at "-" and the file system type follows it; lines lacking a mount
        // point or a type are skipped.
        if (fields.size() < 5 || dash + 1 >= fields.size()) continue;
        const std::string mountPoint = Unescaped(fields[4]);
        // The deepest mount holding the folder wins; of two at one place, the later.
        if (!Holds(mountPoint, directory) || mountPoint.size() < best.size()) continue;
        best = mountPoint;
        const std::string& type = fields[dash + 1];
        fat = type == "vfat" || type == "msdos" || type == "umsdos";
    }
    // Only the winning mount's type counts: a FAT mount hidden under a deeper non-FAT one gives
    // nullopt.
    if (!fat) return std::nullopt;
    return best;
}

std::optional<std::string> FatMountOf(const std::string& directory)
{
    // A missing /proc reads no lines and so gives nullopt.
    std::ifstream mountInfo("/proc/self/mountinfo");
    return FatMountIn(mountInfo, directory);
}

} // namespace discmenu::check
