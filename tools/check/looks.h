#pragma once
// What the recipient sees of the two labels, and the findings about it: a title that does
// not fit its box (with the largest "taille police" that fits), and a title or credit line
// that the picture beneath it makes hard to read.

#include "check/disc.h"
#include "check/findings.h"

namespace discmenu::check {

// Fills disc.Title and disc.Credit from the settings read and the picture loaded.
void LookAt(Disc& disc, WindowLook& look);

void CheckLooks(const Disc& disc, Findings& findings);

} // namespace discmenu::check
