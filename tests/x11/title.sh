#!/bin/bash
# The title's box, case by case as tests/shared/title.sh describes them.
. "$(dirname "$0")/lib.sh" "$@"
. "$(dirname "$0")/../shared/ink.sh"
. "$(dirname "$0")/../shared/title.sh"

start_x 96
while IFS= read -r row; do
    split_row "$row" name title size expected || continue
    log "case: $name ($title at $size)"
    make_disc
    make_picture "$DISC/fond.bmp" 640 480
    write_ini image=fond.bmp "timer auto=25" "titre=$(printf '%b' "$title")" "taille police=$size"
    start_menu
    wait_menu_window
    shot "$WORK/$name.ppm"
    read -r tx ty tw th <<<"$RECT_TITLE"
    box=($((WIN_X + tx)) $((WIN_Y + ty)) "$tw" "$th")
    check_title "$name" "$expected" "$WORK/$name.ppm" "${box[@]}"
    click_centre "$RECT_QUITTER"
    expect_exit 10 0 "$name: Quitter"
done <<<"$kTitleCases"

pass
