#!/bin/sh
# The title's box, case by case as tests/shared/title.sh describes them, the same cases
# as on Linux.
. "$(dirname "$0")/wine-lib.sh"
. "$(dirname "$0")/../shared/ink.sh"
. "$(dirname "$0")/../shared/title.sh"
: "${DISCMENU_EXE:?}"

make_work title
use_prefix
start_display
disc=$WORK/disc
# The title's box in design twips (15 to a pixel) after the geometry: 1320, 2520, 7575, 1575.
title_box="$(design_pixels 1320) $(design_pixels 2520) $(design_pixels 7575) $(design_pixels 1575)"

printf '%s\n' "$kTitleCases" | while IFS='|' read -r name title size expected; do
    name=$(echo $name)
    [ -n "$name" ] || continue
    title=$(printf '%b' "$(echo $title)")
    make_disc "$disc" <<INI
[parametres]
titre=$title
taille police=$(echo $size)
son=
image=fond.bmp
timer auto=25
INI
    make_picture "$disc/fond.bmp" "#204060"
    start_menu "$disc"
    # The window is named after the title, in UTF-8.
    shoot_window "$(printf '%s' "$title" | iconv -f CP1252 -t UTF-8)" "$WORK/$name.png"
    set -- $title_box
    check_title "$name" "$(echo $expected)" "$WORK/$name.png" $((wx + $1)) $((wy + $2)) "$3" "$4"
    keys_to "$window" alt+F4
    wait_menu_end
done
echo "title: ok"
