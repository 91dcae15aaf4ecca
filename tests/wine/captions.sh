#!/bin/sh
# Button captions at 96, 144 and 192 DPI: drawn in a font of the same pixel size whatever
# the density, so that "Quitter" and a caption of 30 characters show whole on every
# display, and never outside their button (a caption wider than its button is cut there).
. "$(dirname "$0")/wine-lib.sh"
. "$(dirname "$0")/../shared/ink.sh"
: "${PROBE_EXE:?}" "${DISCMENU_EXE:?}"

make_work captions
use_prefix
start_display
disc=$WORK/disc
wide=$(printf 'W%.0s' $(seq 47))
sentence='Visualiser les photos en mode diaporama complet'
thirty='Trente caracteres pour essayer'
make_disc "$disc" <<INI
[parametres]
titre=Boutons
son=
image=fond.bmp
cmdfich1=$sentence
cmdfich2=$thirty
cmdexe1=$wide
cmdexe2=$sentence
timer auto=25
INI
make_picture "$disc/fond.bmp" "#204060"

# The inside of a button (design twips: left, top, width, height), clear of its frame and
# of the focus rectangle, on the screen.
inside() {
    echo $((wx + $(design_pixels $1) + 4)) $((wy + $(design_pixels $2) + 4)) $(($(design_pixels $3) - 8)) \
        $(($(design_pixels $4) - 8))
}

reference=
for dpi in 96 144 192; do
    set_dpi "$dpi"
    start_menu "$disc"
    shoot_window Boutons "$WORK/screen-$dpi.png"
    outside=$(captions_stay_in_their_buttons "$WORK/screen-$dpi.png" "$wx" "$wy" 204060) ||
        fail "$dpi DPI: a caption is drawn outside its button, in $outside (x y w h)"
    ink_whole "$WORK/screen-$dpi.png" $(inside 8160 4560 975 2295) || fail "$dpi DPI: \"Quitter\" is cut"
    ink_whole "$WORK/screen-$dpi.png" $(inside 2160 5160 5295 495) || fail "$dpi DPI: \"$thirty\" is cut"
    if [ -z "$reference" ]; then
        reference=$WORK/screen-$dpi.png
    else
        same_pixels "$reference" "$WORK/screen-$dpi.png" $((wx + 144)) $((wy + 304)) 465 153 ||
            fail "$dpi DPI: the buttons are not drawn as at 96 DPI (see $WORK/screen-$dpi.png)"
    fi
    keys_to "$window" alt+F4
    wait_menu_end
    [ "$MENU_STATUS" = 0 ] || fail "Alt+F4 ended the menu with status $MENU_STATUS"
done
echo "captions: ok"
