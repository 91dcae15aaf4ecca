#!/bin/sh
# Hostile and damaged pictures of every kind (tests/pictures/hostile-pictures.sh) against
# discmenu.exe: each is shown, with its pixels where they belong, or refused with the same
# reason as on Linux, in the error box, and the menu ends with status 1 once it is dismissed.
. "$(dirname "$0")/wine-lib.sh"
: "${DISCMENU_EXE:?}"

make_work hostile_pictures
use_prefix
start_display
pictures=$WORK/pictures
"$(dirname "$0")/../pictures/hostile-pictures.sh" "$pictures" >"$WORK/cases" || fail "could not make the pictures"
disc=$WORK/disc

trim() { sed 's/^ *//; s/ *$//'; }

# Fails unless window pixel ($2, $3) of screenshot $1 is within $5 of colour $4 ("R G B").
expect_pixel() {
    got=$(convert "$1" -crop "1x1+$((wx + $2))+$((wy + $3))" +repage -alpha off -depth 8 txt:- |
        sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p')
    set -- $got $4 "$5" "$6" "$2,$3"
    for channel in 1 2 3; do
        eval "have=\$$channel want=\$$((channel + 3))"
        [ $((have > want ? have - want : want - have)) -le "$7" ] || fail "$8: pixel $9 is $1 $2 $3, expected $4 $5 $6"
    done
}

expect_shown() { # expect_shown NAME "X,Y=R G B[~N] ..."
    window=$(wait_window Image)
    read -r wx wy ww wh <<GEOMETRY
$(window_geometry "$window")
GEOMETRY
    stable_screenshot "$WORK/screen.png"
    printf '%s\n' "$2" | sed 's/ \([0-9]*,\)/\n\1/g' | while IFS= read -r probe; do
        point=${probe%%=*} rgb=${probe#*=} tolerance=0
        case $rgb in *~*) tolerance=${rgb#*~} rgb=${rgb%~*} ;; esac
        expect_pixel "$WORK/screen.png" "${point%,*}" "${point#*,}" "$rgb" "$tolerance" "$1"
    done
    keys_to "$window" alt+F4
    wait_menu_end
    [ "$MENU_STATUS" = 0 ] || fail "$1: Alt+F4 ended the menu with status $MENU_STATUS"
}

expect_refused() { # expect_refused NAME FILE REASON
    box=$(wait_window "$kErrorBoxTitle")
    is_visible_window Image && fail "$1: the menu window is shown with the error"
    errors=$(tr -d '\r' <"$WORK/menu.err")
    printf '%s\n' "$errors" | grep -qxF "discmenu: Cannot load the picture" || fail "$1: standard error: $errors"
    printf '%s\n' "$errors" | grep -qxF "$(winpath "$disc/$2")" || fail "$1: the picture is not named: $errors"
    printf '%s\n' "$errors" | grep -qxF "$3" || fail "$1: the reason is not '$3': $errors"
    keys_to "$box" Return
    wait_menu_end
    [ "$MENU_STATUS" = 1 ] || fail "$1: the menu ended with status $MENU_STATUS after the error, not 1"
}

while IFS='|' read -r name file expectation wine; do
    name=$(printf '%s' "$name" | trim) file=$(printf '%s' "$file" | trim)
    expectation=$(printf '%s' "$expectation" | trim) wine=$(printf '%s' "$wine" | trim)
    case $wine in yes) ;; *) echo "skipped under Wine: $name ($wine)"; continue ;; esac
    echo "case: $name"
    rm -rf "$disc"
    make_disc "$disc" <<INI
[parametres]
titre=Image
image=$file
INI
    cp -a --sparse=always "$pictures/$file" "$disc/$file"
    start_menu "$disc"
    case $expectation in
    shows\ *) expect_shown "$name" "${expectation#shows }" ;;
    *) expect_refused "$name" "$file" "${expectation#refused }" ;;
    esac
done <"$WORK/cases"
echo "hostile pictures: ok"
