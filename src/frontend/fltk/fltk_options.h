#pragma once
// FLTK's global options, fixed by the menu rather than read from FLTK's preference files.

namespace discmenu {

// Sets FLTK's options to FLTK's own defaults before anything asks for one. Left to itself,
// FLTK 1.3 reads a system-wide and a per-user preferences file on the first question and
// writes both back, leaving ~/.fltk/fltk.org/fltk.prefs in the home of whoever opens the disc.
void UseDefaultFltkOptions();

} // namespace discmenu
