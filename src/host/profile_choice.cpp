#include "host/profile_choice.h"

#include <vector>

#include "settings/ini_scan.h"

namespace discmenu {

ProfileChoice ChooseProfileReader(ByteSource* file, std::uint64_t size)
{
    if (!file) return ProfileChoice::Defaults;
    if (size > kSystemProfileMaxBytes) return ProfileChoice::Ours;
    std::vector<char> chunk(kReadChunkBytes);
    std::uint64_t total = 0;
    for (;;) {
        const std::ptrdiff_t count = file->Read(chunk.data(), chunk.size());
        if (count < 0) return ProfileChoice::Defaults; // a scratched disc, a failing stick
        if (count == 0) return ProfileChoice::System;
        total += static_cast<std::uint64_t>(count);
        // It grew since it was measured: the system's reader would take all of it.
        if (total > kSystemProfileMaxBytes) return ProfileChoice::Ours;
    }
}

} // namespace discmenu
