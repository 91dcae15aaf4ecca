// The medium the disc goes on: names a Joliet disc cannot keep, and what a FAT32 stick,
// which keeps no execute bits, means for the disc's Linux recipients.

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "check/checks.h"
#include "host/host_posix.h"

namespace discmenu::check {

namespace {

// Joliet's limit counts characters, so multi-byte UTF-8 names are measured in characters rather
// than in bytes.
constexpr std::size_t kJolietNameChars = 64;

void CheckJolietNames(const std::string& directory, const std::string& shown, Findings& findings)
{
    DIR* dir = opendir(directory.c_str());
    // A folder that cannot be opened yields no findings rather than an error.
    if (!dir) return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        // UTF-8 continuation bytes (10xxxxxx) are skipped, so each character counts once: "é" is
        // the bytes C3 A9, and A9 & 0xC0 == 0x80, so the name "é" counts as 1.
        const std::size_t characters =
            std::count_if(name.begin(), name.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
        if (characters > kJolietNameChars)
            Report(findings, Severity::Warning,
                   shown + name + " has a name longer than the 64 characters a Joliet disc keeps");
        // Recurses into subfolders with the shown prefix growing, so findings read
        // "photos/2019/name" relative to the disc.
        if (entry->d_type == DT_DIR) CheckJolietNames(directory + "/" + name, shown + name + "/", findings);
    }
    closedir(dir);
}

bool Executable(const std::string& file)
{
    struct stat info;
    // True only for a regular file this process may execute; folders with an x bit do not count.
    return stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(file.c_str(), X_OK) == 0;
}

// Whether Linux recipients start something of this disc by its execute bit: its Linux
// menu, or a program a button or the automatic launch starts.
bool ReliesOnExecuteBits(const Disc& disc)
{
    // An executable Linux menu beside auto.ini is enough on its own.
    if (Executable(ResolvePath(disc.Directory + "discmenu"))) return true;
    std::vector<std::string> programs;
    // Only program buttons the window shows count; their targets are read through the member
    // pointer each button names.
    for (const LaunchButton& b : kLaunchButtons)
        if (b.Kind == LaunchKind::Program && disc.Window.Visible(b.Button)) programs.push_back(disc.State.*b.Target);
    if (!disc.State.AutoExe.empty()) programs.push_back(disc.State.AutoExe);
    // A program counts only when Linux can start it without a problem and the file actually
    // started, possibly a twin, carries its execute bit.
    return std::any_of(programs.begin(), programs.end(), [](const std::string& path) {
        const ProgramVerdict verdict = JudgeProgram(path, Platform::Linux);
        return verdict.Problem.empty() && Executable(verdict.Started);
    });
}

void CheckFat(const Disc& disc, Findings& findings)
{
    const std::string recipients = "Linux desktops offer no prompt to start the menu, and recipients type "
                                   "sh /media/.../autorun (LISEZMOI.txt says how); the menu still starts the disc's "
                                   "Linux programs, through their interpreter or loader";
    // On a folder already on FAT the note names the mount; otherwise a note appears only when the
    // disc depends on execute bits.
    if (disc.FatMount)
        Report(findings, Severity::Note,
               "this folder is on a FAT file system (mounted at " + *disc.FatMount +
                   "), which keeps no execute bits: " + recipients + ". Linux desktops mount exFAT sticks with execute bits");
    else if (ReliesOnExecuteBits(disc))
        Report(findings, Severity::Note,
               "copied to a FAT32 stick, this disc loses its execute bits: " + recipients +
                   ". Format sticks as exFAT, which Linux desktops mount with execute bits");
}

} // namespace

void CheckMedium(const Disc& disc, Findings& findings)
{
    // Name lengths are reported before the FAT note.
    CheckJolietNames(disc.Directory, "", findings);
    CheckFat(disc, findings);
}

} // namespace discmenu::check
