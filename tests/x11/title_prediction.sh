#!/bin/bash
# The checker's prediction of the title against the real menu. For each title the checker
# names the largest "taille police" that keeps it whole on one line: at that size the
# menu draws one line where the checker places it, and one point more makes it wrap. A
# title that fits at the default size is drawn where the checker places it.
# The checker runs without a display, as in make-disc on a server.
# Usage: title_prediction.sh DISCMENU DISCMENU_CHECK
. "$(dirname "$0")/lib.sh" "$@"
. "$(dirname "$0")/../shared/ink.sh"

CHECKER=${2:-}
[ -x "$CHECKER" ] || fail "usage: $0 DISCMENU DISCMENU_CHECK"

CASES='
Nos vacances 2026
Mariage de Julie et Thomas
Photos
Un titre bien trop long pour la boite du titre, qui passe sur trois lignes
'

# predicted FIELD: a field of the checker's predicted title for the disc, without a display.
predicted() {
    env -u DISPLAY "$CHECKER" --json "$DISC" >"$WORK/check.json" || true
    python3 -c 'import json, sys; v = json.load(open(sys.argv[1]))["predicted"]["title"]; r = eval(sys.argv[2]); print(*(r if isinstance(r, tuple) else (r,)))' \
        "$WORK/check.json" "$1" || fail "no prediction: $(cat "$WORK/check.json")"
}

# title_ink TITLE SIZE: runs the menu, prints the ink box of its title (left top right bottom).
title_ink() {
    write_ini image=fond.bmp "timer auto=25" "titre=$1" "taille police=$2"
    start_menu
    wait_menu_window
    shot "$WORK/shot.ppm"
    read -r tx ty tw th <<<"$RECT_TITLE"
    light_box "$WORK/shot.ppm" $((WIN_X + tx)) $((WIN_Y + ty)) "$tw" "$th"
    click_centre "$RECT_QUITTER"
    expect_exit 10 0 "$1 at $2: Quitter"
}

start_x 96
while IFS= read -r title; do
    [ -n "$title" ] || continue
    log "case: $title"
    make_disc
    make_picture "$DISC/fond.bmp" 640 480
    write_ini image=fond.bmp "titre=$title"
    # A title whole at its size (56) gets no advice: its own size is the one checked.
    largest=$(predicted 'v["largest_size_on_one_line"]')
    size=$largest
    [ "$largest" != None ] || size=56
    write_ini image=fond.bmp "titre=$title" "taille police=$size"
    read -r lines width box_width <<<"$(predicted 'len(v["lines"]), round(v["lines"][0]["width"]), v["box"]["width"]')"
    [ "$lines" = 1 ] || fail "$title: at $size the checker itself predicts $lines lines"
    left=$(((box_width - width) / 2))
    read -r l t r b <<<"$(title_ink "$title" "$size")"
    [ "$l" != none ] || fail "$title at $size: no title drawn"
    [ "${l}" -ge $((left - 2)) ] && [ "$l" -le $((left + 8)) ] && [ "$r" -le $((left + width + 2)) ] &&
        [ "$r" -ge $((left + width - 10)) ] ||
        fail "$title at $size: ink from $l to $r, the checker places the line from $left to $((left + width))"
    [ "$t" -gt 0 ] && [ "$b" -lt 104 ] || fail "$title at $size: not one line centred in its box ($l $t $r $b)"
    one=$((b - t))
    [ "$largest" != None ] || continue
    read -r l t r b <<<"$(title_ink "$title" $((size + 1)))"
    [ $((b - t)) -gt $((one * 3 / 2)) ] ||
        fail "$title: at $((size + 1)) the ink is $((b - t)) pixels high, at $size $one: it did not wrap"
done <<<"$CASES"

pass
