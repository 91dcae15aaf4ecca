#!/bin/bash
# A start-up sound longer than a minute plays to its end while the menu stays open (after a
# launch button has stopped the automatic exit), then its player ends by itself. The sound
# is quiet but for its last seconds: hearing those is hearing it reach its end.
. "$(dirname "$0")/lib.sh" "$@"

kQuietSeconds=73
kLoudSeconds=2

started() { pulse_louder_than "$WORK/rec.raw" 0.005 1; }
at_its_end() { pulse_louder_than "$WORK/rec.raw" 0.3 1; }
player_gone() { ! kill -0 "$PLAYER" 2>/dev/null; }

start_x 96
start_pulse
make_disc
make_picture "$DISC/fond.bmp" 640 480
pulse_long_sound "$DISC/long.wav" "$kQuietSeconds" "$kLoudSeconds"
echo "<p>photos</p>" >"$DISC/photos.html"
write_ini image=fond.bmp son=long.wav cmdfich1=Photos fichier1=photos.html "timer auto=2" "arret auto=7"
record_start "$WORK/rec.raw"
start_menu
wait_menu_window
wait_until 10 started || fail "the sound did not start"
PLAYER=$(pgrep -P "$DM_PID" -x discmenu | head -n 1)
[ -n "$PLAYER" ] || fail "no player process beside the menu"
click_centre "$RECT_COMMAND1"
wait_log open 10 || fail "Command1 opened nothing"

# A hang guard well beyond the sound's length.
wait_until $((kQuietSeconds + kLoudSeconds + 30)) at_its_end || fail "the sound never reached its end"
menu_running || fail "the menu ended during the sound"
wait_until 10 player_gone || fail "the player did not end with its sound"
menu_running || fail "the menu ended with the sound"
record_stop
click_centre "$RECT_QUITTER"
expect_exit 10 0 "Quitter"
pass
