#!/bin/bash
# On a screen smaller than the window the window stays centred and overhangs the screen
# evenly on every side, instead of being pulled onto the screen at its corner.
. "$(dirname "$0")/lib.sh" "$@"

# screen | window's top-left corner
CASES='
600x400  | -20 -40
320x240  | -160 -120
640x480  | 0 0
1024x768 | 192 144
'

while IFS= read -r row; do
    split_row "$row" screen corner || continue
    log "case: $screen"
    start_x 96 "$screen"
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
