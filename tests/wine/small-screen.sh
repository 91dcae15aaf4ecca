#!/bin/sh
# On a screen smaller than the window the window stays centred and overhangs the screen
# evenly on every side. Usage: small-screen.sh WIDTHxHEIGHT LEFT,TOP
. "$(dirname "$0")/wine-lib.sh"
: "${PROBE_EXE:?}" "${DISCMENU_EXE:?}"
kScreenWidth=${1%x*}
kScreenHeight=${1#*x}
corner=$2

make_work "small_screen_$1"
use_prefix
start_display
disc=$WORK/disc
make_disc "$disc" <<'INI'
[parametres]
titre=Petit
image=fond.bmp
timer auto=25
INI
make_picture "$disc/fond.bmp" "#204060"
start_menu "$disc"
window=$(wait_window Petit)
expect_line "$(probe_window)" "rect=$corner,640,480"
[ "$(window_geometry "$window")" = "$(echo "$corner" | tr , ' ') 640 480" ] ||
    fail "X sees the window at $(window_geometry "$window")"
# The screen's middle is the window's: the keys go to it.
xdotool mousemove $((kScreenWidth / 2)) $((kScreenHeight / 2)) key alt+F4
wait_menu_end
[ "$MENU_STATUS" = 0 ] || fail "Alt+F4 ended the menu with status $MENU_STATUS"
echo "small screen $1: ok"
