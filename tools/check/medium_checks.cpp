// The medium the disc goes on: names a Joliet disc cannot keep.

#include <dirent.h>

#include <algorithm>

#include "check/checks.h"

namespace discmenu::check {

namespace {

constexpr std::size_t kJolietNameChars = 64;

void CheckJolietNames(const std::string& directory, const std::string& shown, Findings& findings)
{
    DIR* dir = opendir(directory.c_str());
    if (!dir) return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::size_t characters =
            std::count_if(name.begin(), name.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
        if (characters > kJolietNameChars)
            Report(findings, Severity::Warning,
                   shown + name + " has a name longer than the 64 characters a Joliet disc keeps");
        if (entry->d_type == DT_DIR) CheckJolietNames(directory + "/" + name, shown + name + "/", findings);
    }
    closedir(dir);
}

} // namespace

void CheckMedium(const Disc& disc, Findings& findings)
{
    CheckJolietNames(disc.Directory, "", findings);
}

} // namespace discmenu::check
