#pragma once
// Event sounds through the freedesktop sound library, played by a child process: the menu
// never waits for the sound, still starts on a system without the library, and does not
// keep the library and its sound server client in memory.

#include <string>

namespace discmenu {

// Starts the file and returns at once. A file that cannot be played, or an empty path,
// gives the desktop's default event sound instead, as Windows gives its default beep. The
// sound plays to its end while the menu runs, and stops as soon as the menu ends, however
// it ends (even killed); the player holds none of the menu's descriptors, so nothing of the
// menu (its window above all) outlives it. False when no player process could be started.
bool PlaySoundInBackground(const std::string& path);

} // namespace discmenu
