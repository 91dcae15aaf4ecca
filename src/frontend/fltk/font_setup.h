#pragma once
// Fontconfig's set-up, begun as the menu starts, on a second thread.
//
// Before the first line of text, fontconfig reads its configuration, several dozen XML
// files: the largest single cost of the first frame, and one that needs neither the display
// nor the settings. Begun at once, it runs beside the opening of the display, the settings
// and the picture; the first text waits for what is left of it. One core gains nothing and
// loses only the thread's start.

namespace discmenu {

// Starts reading fontconfig's configuration in the background; once per run.
void StartFontSetUp();

// Returns once the configuration is read. Everything that uses fonts comes after it, and
// so does anything that forks; calling it again costs nothing.
void FinishFontSetUp();

} // namespace discmenu
