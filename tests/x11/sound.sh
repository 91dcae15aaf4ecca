#!/bin/bash
# The start-up sound ("son") reaches the default PulseAudio sink; without it the sink stays
# silent. However the menu ends during a long sound (Quitter, the exit tick, killed), its
# window goes at once and the sound with it: the player holds none of the menu's
# descriptors and ends with the menu. A private PulseAudio with a null sink is recorded
# through its monitor.
. "$(dirname "$0")/lib.sh" "$@"

# case | the sound's length in seconds (- for none) | settings (;-separated) | how the menu ends
CASES='
short sound               | 1.5 | timer auto=25             | quitter
no sound                  | -   | timer auto=25             | quitter
Quitter during a sound    | 20  | timer auto=25             | quitter
exit tick during a sound  | 20  | timer auto=2;arret auto=7 | exit tick
killed during a sound     | 20  | timer auto=25             | killed
'

# A bound on what must happen at once, not a measure of it.
kPromptly=2

loud() { pulse_louder_than "$WORK/rec.raw" 0.1; }
window_gone() { [ -z "$(find_menu_window)" ]; }
player_gone() { ! kill -0 "$PLAYER" 2>/dev/null; }

# descriptor_targets PID: what each of its descriptors is ("socket:[123]", a path).
descriptor_targets() { for fd in /proc/"$1"/fd/*; do readlink "$fd"; done 2>/dev/null | sort -u; }

# The player's standard descriptors lead nowhere and it shares no socket or file with the
# menu (the X connection above all); the pipe it watches for the menu's end is its own.
check_player_descriptors() {
    local standard shared
    for standard in 0 1 2; do
        [ "$(readlink "/proc/$PLAYER/fd/$standard")" = /dev/null ] ||
            fail "$1: the player's descriptor $standard is $(readlink "/proc/$PLAYER/fd/$standard")"
    done
    shared=$(comm -12 <(descriptor_targets "$DM_PID") <(descriptor_targets "$PLAYER") |
        grep -v -e '^pipe:' -e '^/dev/null$' -e '^anon_inode:' || true)
    [ -z "$shared" ] || fail "$1: the player holds the menu's descriptors: $(echo $shared)"
}

start_x 96
start_pulse
while IFS= read -r row; do
    split_row "$row" name length settings ending || continue
    log "case: $name"
    make_disc
    make_picture "$DISC/fond.bmp" 640 480
    IFS=';' read -r -a ini <<<"$settings"
    if [ "$length" = - ]; then
        ini+=(son=)
    else
        pulse_tone "$DISC/tone.wav" "$length"
        ini+=(son=tone.wav)
    fi
    write_ini image=fond.bmp "${ini[@]}"
    record_start "$WORK/rec.raw"
    start_menu
    wait_menu_window
    if [ "$length" = - ]; then
        # Long enough for a start-up sound to have begun.
        until_time=$(awk -v s="$WIN_SEEN" 'BEGIN {print s + 2}')
        while awk -v now="$(uptime_now)" -v end="$until_time" 'BEGIN {exit !(now < end)}'; do sleep 0.2; done
        peak=$(peak_level "$WORK/rec.raw")
        [ "$peak" != none ] || fail "$name: nothing recorded"
        awk -v p="$peak" 'BEGIN {exit !(p < 0.01)}' || fail "$name: the sink played something (peak $peak)"
    else
        wait_until 10 loud || fail "$name: the sink stayed silent (peak $(peak_level "$WORK/rec.raw"))"
        PLAYER=$(pgrep -P "$DM_PID" -x discmenu | head -n 1)
        [ -n "$PLAYER" ] || fail "$name: no player process beside the menu"
        check_player_descriptors "$name"
    fi
    record_stop
    case $ending in
        quitter) click_centre "$RECT_QUITTER"; expect_exit 10 0 "$name: Quitter" ;;
        "exit tick") expect_exit 15 0 "$name: the exit tick" ;;
        killed) kill -KILL "$DM_PID"; wait_exit 10 ;;
    esac
    if [ "$length" != - ]; then
        wait_until "$kPromptly" window_gone || fail "$name: the window stays on the screen after the menu ended"
        wait_until "$kPromptly" player_gone || fail "$name: the player outlives the menu"
        wait_until "$kPromptly" pulse_idle || fail "$name: the sound goes on after the menu ended"
    fi
done <<<"$CASES"

pass
