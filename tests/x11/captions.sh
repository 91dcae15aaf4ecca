#!/bin/bash
# Button captions: drawn in a font of the same pixel size at every density, and never
# outside their button. A caption of 47 characters wider than its button is cut at the
# button's edge; "Quitter" and a caption of 30 characters show whole.
. "$(dirname "$0")/lib.sh" "$@"
. "$(dirname "$0")/../shared/ink.sh"

# the density in force (Xft.dpi)
CASES='
96
144
192
'

kWide=$(printf 'W%.0s' $(seq 47))
kSentence='Visualiser les photos en mode diaporama complet'
kThirty='Trente caracteres pour essayer'
[ ${#kSentence} = 47 ] && [ ${#kThirty} = 30 ] || fail "the captions are not 47 and 30 characters long"

# inset RECT: the inside of a button, clear of its frame and of the focus rectangle.
inset() { local x y w h; read -r x y w h <<<"$1"; echo $((WIN_X + x + 4)) $((WIN_Y + y + 4)) $((w - 8)) $((h - 8)); }

reference=
start_x 96
while IFS= read -r row; do
    split_row "$row" dpi || continue
    log "case: $dpi DPI"
    set_xft_dpi "$dpi"
    make_disc
    make_picture "$DISC/fond.bmp" 640 480
    write_ini image=fond.bmp "timer auto=25" "cmdfich1=$kSentence" "cmdfich2=$kThirty" "cmdexe1=$kWide" \
        "cmdexe2=$kSentence"
    start_menu
    wait_menu_window
    shot "$WORK/shot-$dpi.ppm"
    outside=$(captions_stay_in_their_buttons "$WORK/shot-$dpi.ppm" "$WIN_X" "$WIN_Y" 204060) ||
        fail "$dpi DPI: a caption is drawn outside its button, in $outside (x y w h)"
    # shellcheck disable=SC2046
    ink_whole "$WORK/shot-$dpi.ppm" $(inset "$RECT_QUITTER") || fail "$dpi DPI: \"Quitter\" is cut"
    # shellcheck disable=SC2046
    ink_whole "$WORK/shot-$dpi.ppm" $(inset "$RECT_COMMAND2") || fail "$dpi DPI: \"$kThirty\" is cut"
    # The buttons and their captions, pixel for pixel as at the first density.
    if [ -z "$reference" ]; then
        reference=$WORK/shot-$dpi.ppm
    else
        same_pixels "$reference" "$WORK/shot-$dpi.ppm" $((WIN_X + 144)) $((WIN_Y + 304)) 465 153 ||
            fail "$dpi DPI: the buttons are not drawn as at the first density"
    fi
    click_centre "$RECT_QUITTER"
    expect_exit 10 0 "$dpi DPI: Quitter"
done <<<"$CASES"

pass
