#!/bin/sh
# The start-up sound through a real sound server (a private PulseAudio, through Wine's own
# driver): however the menu ends during a long sound (Quitter, the exit tick, killed) its
# window goes at once and the sound with it; a sound longer than a minute plays to its end
# while the menu stays. Usage: sound.sh CASE   (one of the case_* functions below)
. "$(dirname "$0")/wine-lib.sh"
. "$(dirname "$0")/../shared/pulse.sh"
: "${DISCMENU_EXE:?}" "${RECORDER_EXE:?}"

case_name=$1
make_work "sound_$case_name"
use_prefix
start_display
pulse_start "$WORK/pulse"
# Wine's PulseAudio driver, which the other tests leave out.
export WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv="
record=$WORK/record.log
export DISCMENU_RECORD
DISCMENU_RECORD=$(winpath "$record")
disc=$WORK/disc
recording=$WORK/rec.raw
kPromptlyTenths=20 # a bound on what must happen at once, not a measure of it
kQuitter="$(design_pixels $((8160 + 975 / 2))) $(design_pixels $((4560 + 2295 / 2)))"
kCommand1="$(design_pixels $((2160 + 5295 / 2))) $(design_pixels $((4560 + 495 / 2)))"

# Starts the menu of $disc with the sound $1 and the settings on stdin, and waits until
# the sound is heard.
start_with_sound() {
    sound=$1
    make_disc "$disc" <<INI
[parametres]
titre=Son
son=$sound
image=fond.bmp
$(cat)
INI
    make_picture "$disc/fond.bmp" "#204060"
    pulse_record_start "$recording"
    start_menu "$disc"
    window=$(wait_window Son)
    _pulse_wait "$kLongWaitTenths" pulse_louder_than "$recording" 0.005 1 || fail "the sound was not heard"
}

window_gone() { ! is_visible_window Son; }

# The menu has ended with status $1: its window and its sound go at once.
expect_gone_with_its_sound() {
    wait_menu_end
    [ "$MENU_STATUS" = "$1" ] || fail "the menu ended with status $MENU_STATUS, not $1"
    _pulse_wait "$kPromptlyTenths" window_gone || fail "the window stays on the screen after the menu ended"
    _pulse_wait "$kPromptlyTenths" pulse_idle || fail "the sound goes on after the menu ended"
}

case_quitter() {
    start_with_sound tone.wav <<'INI'
timer auto=25
INI
    click_in "$window" $kQuitter
    expect_gone_with_its_sound 0
}

case_exit_tick() {
    start_with_sound tone.wav <<'INI'
timer auto=2
arret auto=7
INI
    expect_gone_with_its_sound 0
}

case_killed() {
    start_with_sound tone.wav <<'INI'
timer auto=25
INI
    kill -KILL "$MENU_PID"
    expect_gone_with_its_sound 137
}

# After a launch button has stopped the automatic exit, a sound of 75 seconds, quiet but
# for its last ones, is heard to its end, and then nothing more while the menu stays.
case_to_its_end() {
    start_with_sound long.wav <<'INI'
cmdfich1=Notes
fichier1=notes.discdoc
timer auto=2
arret auto=7
INI
    echo "notes" >"$disc/notes.discdoc"
    click_in "$window" $kCommand1
    _pulse_wait $(((73 + 2 + 30) * 10)) pulse_louder_than "$recording" 0.3 1 || fail "the sound never reached its end"
    menu_running || fail "the menu ended during the sound"
    _pulse_wait 100 pulse_idle || fail "the sound did not end"
    menu_running || fail "the menu ended with the sound"
    keys_to "$window" alt+F4
    wait_menu_end
}

# Every case's sound, made once it is known where the disc lies.
mkdir -p "$disc"
case $case_name in
    to_its_end) pulse_long_sound "$disc/long.wav" 73 2 ;;
    *) pulse_tone "$disc/tone.wav" 20 ;;
esac
"case_$case_name"
pulse_record_stop
echo "sound $case_name: ok"
