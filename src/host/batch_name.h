#pragma once
// Windows starts a batch file (.bat, .cmd) through cmd.exe, and cmd reads the program's
// full path as part of a command line: "%PATH%" in it is expanded, "!x!" too where delayed
// expansion is on, and depending on how the quotes around it are handled, "&", "|", "<",
// ">", "(", ")", "^", "@", ";", "," and "=" end the name or start another command. A disc
// whose batch file is named with any of these would run something other than the file it
// names; such a name is refused instead. Pure text rules, so both hosts and the disc
// checker apply the same ones.

#include <optional>
#include <string>
#include <string_view>

#include "host/host_error.h"

namespace discmenu {

// Whether Windows hands `path` to cmd.exe: its name ends in ".bat" or ".cmd", once the dots
// and blanks Windows drops from the end of a name are dropped; a name with a stream (":")
// counts too, rather than being told apart.
bool IsBatchFile(std::string_view path);

// The first character of `path` that cmd.exe could read as anything but itself, when `path`
// is a batch file; nullopt for any other program, and for a batch file named plainly.
std::optional<char> CharacterCmdWouldReinterpret(std::string_view path);

// Why such a batch file is not started, naming the character.
ComposedReason BatchNameReason(char special);

} // namespace discmenu
