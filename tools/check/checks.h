#pragma once
// Everything the disc checker finds about a disc, in the author's words: what will go
// wrong (errors), what will probably not do what was meant (warnings), and what is worth
// knowing (notes). Each group of checks lives in a file of its own.

#include <string>
#include <string_view>
#include <vector>

#include "check/disc.h"
#include "check/findings.h"

namespace discmenu::check {

// Every finding, errors first, then warnings, then notes.
std::vector<Finding> CheckDisc(const Disc& disc);

// auto.ini itself, its encoding, values cut, numbers, "&", names (settings_checks.cpp).
void CheckSettings(const Disc& disc, Findings& findings);
// The picture, the buttons, the automatic launch and the sound (launch_checks.cpp).
void CheckLaunches(const Disc& disc, Findings& findings);
// Names too long for a Joliet disc, and what a FAT stick means (medium_checks.cpp).
void CheckMedium(const Disc& disc, Findings& findings);

// `path` from the disc's folder, as auto.ini names it: "photos/index.html".
std::string OnDisc(const Disc& disc, const std::string& path);

// `text` with its control characters written as "\xNN" and bytes that are no UTF-8 as
// U+FFFD: what the report prints, so that no value or name from the disc reaches the
// terminal as an escape sequence.
std::string Printable(std::string_view text);

} // namespace discmenu::check
