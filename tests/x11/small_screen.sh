#!/bin/bash
# The window is centred on the screen: on one smaller than the window it overhangs the
# screen evenly on every side, instead of being pulled onto the screen at its corner; on a
# desktop of two monitors (Xinerama) it is centred on the first, the primary one, not on the
# whole desktop that spans both.
. "$(dirname "$0")/lib.sh" "$@"

# first screen | more of the desktop (Xvfb's words) | window's top-left corner
# With two monitors the desktop is 1024x768: centred on it, the corner would be at 192,144.
CASES='
600x400  |                                   | -20 -40
320x240  |                                   | -160 -120
640x480  |                                   | 0 0
1024x768 |                                   | 192 144
800x600  | -screen 1 1024x768x24 +xinerama   | 80 60
'

while IFS= read -r row; do
    split_row "$row" screen more corner || continue
    log "case: $screen $more"
    # shellcheck disable=SC2086 # $more is a list of Xvfb's words
    start_x 96 "$screen" $more
    # A desktop no wider than its first screen could not tell the two centres apart.
    [ -z "$more" ] || [ "$(xwininfo -root | sed -n 's/^ *Width: //p')" -gt "${screen%x*}" ] ||
        fail "$screen: the desktop is no wider than its first screen: $(xwininfo -root)"
    make_disc
    make_picture "$DISC/fond.bmp" 640 480
    write_ini image=fond.bmp "timer auto=25" cmdfich1=Voir
    start_menu
    _have_menu() { WIN=$(find_menu_window); [ -n "$WIN" ]; }
    wait_until 20 _have_menu || fail "$screen: no menu window"
    _placed() { [ "$(window_geometry "$WIN")" = "$corner $WIN_W $WIN_H" ]; }
    wait_until 5 _placed || fail "$screen: window at '$(window_geometry "$WIN")' (x y w h), expected '$corner $WIN_W $WIN_H'"
    # What shows of it is its own middle, where Command1 is: 144,304 from its corner.
    read -r WIN_X WIN_Y <<<"$corner"
    _button_drawn() {
        shot "$WORK/shot.ppm"
        [ "$(count_where "$WORK/shot.ppm" 200 310 40 20 "$IS_PICTURE")" = 0 ]
    }
    wait_until 10 _button_drawn || fail "$screen: Command1 is not at 144,304 of the window"
    kill -TERM "$DM_PID"
    wait_exit 10
    stop_x
done <<<"$CASES"

pass
