#pragma once
// Which reader the Windows host gives a settings file, chosen once before its first read.
// Discs were written and tried against the system's GetPrivateProfileStringA, so an ordinary
// file keeps it; but that reader holds the whole file in memory (under Wine a sparse 2 GB
// file left the menu at 2 GB without a window after two minutes) and keeps what it read
// before an I/O error. A larger file goes to our bounded reader, which reads it as the Linux
// menu does, and a file that cannot be read to its end reads as missing. Pure logic over a
// ByteSource, so it is tested with fake files.

#include <cstdint>

#include "settings/byte_source.h"

namespace discmenu {

// A real auto.ini is a few hundred bytes. A megabyte leaves room for any settings file a
// person writes, comments included, and keeps what the system's reader holds small.
inline constexpr std::uint64_t kSystemProfileMaxBytes = 1024 * 1024;

enum class ProfileChoice {
    Defaults, // missing, not a file on a disk, or unreadable: every read gives its default
    System,   // GetPrivateProfileStringA, as Windows has always read the file
    Ours,     // IniFile, in bounded chunks
};

// `file` is the settings file opened at its start (nullptr when it is missing or not a file
// on a disk) and `size` its size when it was opened. A file within the bound is read whole,
// in chunks, to prove that it can be; nothing beyond the bound is read here.
ProfileChoice ChooseProfileReader(ByteSource* file, std::uint64_t size);

} // namespace discmenu
