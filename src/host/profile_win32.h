#pragma once
// One settings file as the Windows host reads it. The file is looked at once, before its
// first read (profile_choice.h): an ordinary file is read by the system's reader, as
// Windows has always read it, one section at a time (profile_section.h); a file beyond
// kSystemProfileMaxBytes by our bounded IniFile; a missing or unreadable one not at all.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "host/profile_section.h"
#include "settings/ini_file.h"

namespace discmenu {

class Win32Profile {
public:
    // `path` in UTF-8.
    explicit Win32Profile(const std::string& path);

    // One read of Host::ReadProfileString: at most size - 1 characters of the value, or of
    // the default, and a NUL over the start of `buffer`. Returns the count the reader gives
    // (bytes in the ANSI code page or in UTF-8), which the menu never uses.
    int Read(std::string_view section, std::string_view key, std::string_view defaultValue, std::string& buffer,
             int size) const;

private:
    std::string path_;
    std::uint64_t bytes_ = 0; // the file's size when it was opened
    bool system_ = false;
    IniFile ours_; // without a file when the system reads it, or when every default applies
    // By folded section name: the system's lines, read at the section's first read; nullopt
    // when they did not fit, and each key is then read on its own.
    mutable std::unordered_map<std::string, std::optional<ProfileSection>> sections_;
};

} // namespace discmenu
