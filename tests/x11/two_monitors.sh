#!/bin/bash
# On a desktop of two monitors (Xinerama) the window is centred on the first, the primary
# one, not on the whole desktop that spans both.
. "$(dirname "$0")/lib.sh" "$@"

# The first monitor is 800x600 and the desktop 1024x768: centred on the first, the window's
# corner is at 80,60; centred on the desktop it would be at 192,144.
start_x 96 800x600 -screen 1 1024x768x24 +xinerama
[ "$(xwininfo -root | sed -n 's/^ *Width: //p')" = 1024 ] || fail "the test's desktop is not 1024 wide: $(xwininfo -root)"
make_disc
make_picture "$DISC/fond.bmp" 640 480
write_ini image=fond.bmp "timer auto=25" cmdfich1=Voir
start_menu
_have_menu() { WIN=$(find_menu_window); [ -n "$WIN" ]; }
wait_until 20 _have_menu || fail "no menu window"
_placed() { [ "$(window_geometry "$WIN")" = "80 60 $WIN_W $WIN_H" ]; }
wait_until 5 _placed || fail "window at '$(window_geometry "$WIN")' (x y w h), expected '80 60 $WIN_W $WIN_H'"
pass
