#pragma once
// The menu's own host with an author's folder standing in for the program's directory: the
// tools read a disc exactly as the menu started from that folder will.

#include <stdlib.h>

#include <string>

#include "frontend/fltk/fltk_host.h"

namespace discmenu {

class DiscHost : public FltkHost {
public:
    explicit DiscHost(std::string directory) : directory_(std::move(directory)) {}
    std::string ProgramDirectory() override { return directory_; }

private:
    std::string directory_;
};

// `directory` made absolute with its links resolved, as /proc/self/exe gives the menu's.
inline std::string AbsoluteDirectory(const std::string& directory)
{
    char* real = realpath(directory.c_str(), nullptr);
    if (!real) return directory;
    std::string result = real;
    free(real);
    return result;
}

} // namespace discmenu
