#pragma once
// One settings file as the Windows host reads it. The file is looked at once, before its
// first read (profile_choice.h): an ordinary file is read by the system's
// GetPrivateProfileStringA at every read, as Windows has always read it; a file beyond
// kSystemProfileMaxBytes by our bounded IniFile; a missing or unreadable one not at all.

#include <string>
#include <string_view>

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
    bool system_ = false;
    IniFile ours_; // without a file when the system reads it, or when every default applies
};

} // namespace discmenu
