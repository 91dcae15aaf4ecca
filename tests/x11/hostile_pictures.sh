#!/bin/bash
# Hostile and damaged pictures of every kind (tests/pictures/hostile-pictures.sh) against the
# real menu and the disc checker. For each, the menu either shows its window with the
# picture's pixels where they belong, or shows the error box with the expected reason and
# ends with status 1 once it is dismissed; never a signal, never more than 100 MB of memory.
# The checker gives the same verdict, with status 0, 1 or 2.
# Usage: hostile_pictures.sh DISCMENU DISCMENU_CHECK
. "$(dirname "$0")/lib.sh" "$@"

CHECKER=${2:-}
[ -x "$CHECKER" ] || fail "usage: $0 DISCMENU DISCMENU_CHECK"
kLargestPeakKb=$((100 * 1000 * 1000 / 1024)) # 100 MB

PICTURES=$WORK/pictures
"$(dirname "$0")/../pictures/hostile-pictures.sh" "$PICTURES" >"$WORK/cases" || fail "could not make the pictures"

# The menu's peak memory so far, from the kernel's own count.
peak_kb() { awk '/^VmHWM:/ {print $2}' "/proc/$DM_PID/status"; }

error_box() { top_windows | awk -F'\t' -v box="$ERROR_BOX_TITLE" '$2 == box {print $1; exit}'; }

expect_probes() { # expect_probes NAME "X,Y=R G B[~N] ..."
    local name=$1 probe point rgb tolerance got
    shot "$WORK/shot.ppm"
    for probe in $(printf '%s' "$2" | sed 's/ \([0-9]*,\)/\n\1/g' | tr ' ' '_'); do
        point=${probe%%=*}
        rgb=${probe#*=}
        tolerance=0
        case $rgb in *~*) tolerance=${rgb#*~} rgb=${rgb%~*} ;; esac
        rgb=${rgb//_/ }
        got=$(wpixel "$WORK/shot.ppm" "${point%,*}" "${point#*,}")
        near "$got" "$rgb" "$tolerance" || fail "$name: pixel $point is '$got', expected '$rgb' (within $tolerance)"
    done
}

expect_checker() { # expect_checker NAME FILE VERDICT REASON
    local status=0
    "$CHECKER" "$DISC" >"$WORK/check.out" 2>&1 || status=$?
    [ "$status" -le 2 ] || fail "$1: the checker ended with status $status"
    grep -q '^No problem found\.$\|error(s), .* warning(s)\.$' "$WORK/check.out" || fail "$1: the checker printed no report"
    if [ "$3" = shows ]; then
        ! grep -q "the menu shows an error box and does not start" "$WORK/check.out" ||
            fail "$1: the checker refuses a picture the menu shows"
    else
        [ "$status" = 2 ] || fail "$1: the checker ended with status $status, expected 2"
        grep -qF "error: image=$2: the picture $2 cannot be shown (\"$4\"): the menu shows an error box and does not start" \
            "$WORK/check.out" ||
            fail "$1: the checker does not say '$4': $(grep error "$WORK/check.out")"
    fi
}

start_x 96
while IFS= read -r row; do
    split_row "$row" name file expectation || continue
    verdict=${expectation%% *}
    detail=${expectation#* }
    log "case: $name"
    make_disc
    cp -a --sparse=always "$PICTURES/$file" "$DISC/$file"
    write_ini "titre= " "image=$file" "timer auto=25"
    start_menu
    _decided() { [ -n "$(find_menu_window)" ] || [ -n "$(error_box)" ] || ! menu_running; }
    wait_until 30 _decided || fail "$name: neither a window nor an error box within 30 s"
    menu_running || fail "$name: the menu ended with status $(cat "$DM_STATUS_FILE") before showing anything"
    if [ "$verdict" = shows ]; then
        [ -z "$(error_box)" ] || fail "$name: refused: $(tr '\n' ' ' <"$DM_ERR")"
        wait_menu_window
        expect_probes "$name" "$detail"
        peak=$(peak_kb)
        click_centre "$RECT_QUITTER"
        expect_exit 10 0 "$name: Quitter"
    else
        box=$(wait_window_named "$ERROR_BOX_TITLE" 10) || fail "$name: shown, expected refused with '$detail'"
        [ -z "$(find_menu_window)" ] || fail "$name: the menu window is shown with the error"
        grep -qF -- "$DISC/$file" "$DM_ERR" || fail "$name: stderr does not name the picture"
        grep -qxF -- "$detail" "$DM_ERR" || fail "$name: stderr does not say '$detail': $(tr '\n' ' ' <"$DM_ERR")"
        peak=$(peak_kb)
        press_on "$box" Return
        expect_exit 10 1 "$name: after dismissing the box"
    fi
    [ "$peak" -le "$kLargestPeakKb" ] || fail "$name: the menu's peak memory was $peak kB"
    expect_checker "$name" "$file" "$verdict" "$detail"
done <"$WORK/cases"

pass
