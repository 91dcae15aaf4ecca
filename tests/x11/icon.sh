#!/bin/bash
# The window carries the program's icon for the task bar: _NET_WM_ICON holds the 32 x 32
# drawing of src/frontend/icon/discmenu_icon.xpm, each pixel its colour at full alpha,
# and transparent where the drawing says None.
. "$(dirname "$0")/lib.sh" "$@"

XPM=$(dirname "$0")/../../src/frontend/icon/discmenu_icon.xpm

start_x 96
make_disc
make_picture "$DISC/fond.bmp" 640 480
write_ini image=fond.bmp "timer auto=25"
start_menu
wait_menu_window

# The drawing as the property should hold it: one "0xAARRGGBB" per pixel, top row first.
expected=$(awk -F'"' '
    /^"/ { lines[++n] = $2 }
    END {
        split(lines[1], header, " ")
        for (i = 2; i <= header[3] + 1; i++) {
            key = substr(lines[i], 1, 1); colour = lines[i]; sub(/^. +c +/, "", colour)
            palette[key] = colour == "None" ? "none" : "0xff" tolower(substr(colour, 2))
        }
        for (y = 0; y < header[2]; y++) {
            row = lines[header[3] + 2 + y]
            for (x = 1; x <= header[1]; x++) print palette[substr(row, x, 1)]
        }
    }' "$XPM")
[ "$(printf '%s\n' "$expected" | wc -l)" = 1024 ] || fail "the test read $(printf '%s\n' "$expected" | wc -l) pixels from $XPM"

values=$(xprop -id "$WIN" -notype -f _NET_WM_ICON 32x _NET_WM_ICON | sed 's/^[^=]*= *//' | tr -d ' ' | tr ',' '\n')
[ "$(printf '%s\n' "$values" | head -n 2 | tr '\n' ' ')" = "0x20 0x20 " ] ||
    fail "the icon is not 32 x 32: $(printf '%s\n' "$values" | head -n 2 | tr '\n' ' ')"
actual=$(printf '%s\n' "$values" | tail -n +3)
[ "$(printf '%s\n' "$actual" | wc -l)" = 1024 ] || fail "_NET_WM_ICON holds $(printf '%s\n' "$actual" | wc -l) pixels"

# Transparent pixels may keep any colour under alpha 0; every other one must be exact.
mismatches=$(paste -d' ' <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") | awk '
    { want = $1; got = tolower($2) }
    want == "none" && length(got) > 8 { bad++ }  # alpha 0: at most six hex digits
    want != "none" && got != want { bad++ }
    END { print bad + 0 }')
[ "$mismatches" = 0 ] || fail "$mismatches of the icon's 1024 pixels differ from the drawing"
pass
