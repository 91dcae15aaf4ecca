#!/bin/bash
# scripts/make-disc --preview on an author's folder, named relative to where it is run:
# the real menu shows that folder's picture and opens its documents, and nothing is
# written into the folder nor left behind once the menu ends.
. "$(dirname "$0")/../x11/lib.sh" "$@"
root=$(cd "$(dirname "$0")/../.." && pwd)

start_x 96
author="$WORK/home/Mon disque"
mkdir -p "$author/photos"
make_picture "$author/fond.bmp" 640 480
printf '<p>photos</p>\n' >"$author/photos/index.html"
{
    printf '[parametres]\r\n'
    printf '%s\r\n' 'image=fond.bmp' 'fichier1=Photos\Index.html' 'cmdfich1=Voir les photos' \
        'autofich=photos\index.html' 'timer auto=2' 'arret auto=7'
} >"$author/auto.ini"
listing() { (cd "$author" && find . -printf '%p %s %T@ %m\n' | sort); }
before=$(listing)

mkdir "$WORK/tmp"
(
    trap - EXIT INT TERM
    cd "$WORK/home" || exit 1
    TMPDIR=$WORK/tmp DISCMENU_BUILD=$(dirname "$DISCMENU_BIN") \
        "$root/scripts/make-disc" --preview --linux "$DISCMENU_BIN" "Mon disque" >"$WORK/preview.log" 2>&1
    echo $? >"$WORK/preview.status"
) &
_track $!

wait_menu_window
shot "$WORK/menu.ppm"
[ "$(wpixel "$WORK/menu.ppm" 20 20)" = "$PICTURE_RGB" ] || fail "the author's picture is not shown"
[ "$(count_where "$WORK/menu.ppm" $RECT_COMMAND1 "$IS_PICTURE")" -lt 100 ] || fail "the author's button is not shown"
[ "$(count_where "$WORK/menu.ppm" $RECT_TITLE "$IS_TITLE_GREEN")" -gt 100 ] || fail "no title"

wait_log open 10 || fail "the automatic document was not opened"
opened=$(field "$(log_lines open | head -n 1)" arg1)
[ "$(readlink -f "$opened")" = "$author/photos/index.html" ] || fail "opened $opened, not the author's page"

_ended() { [ -s "$WORK/preview.status" ]; }
wait_until 20 _ended || fail "the preview did not end with the menu"
[ "$(cat "$WORK/preview.status")" = 0 ] || { cat "$WORK/preview.log" >&2; fail "make-disc --preview: status $(cat "$WORK/preview.status")"; }
grep -q '^What the recipient sees' "$WORK/preview.log" || { cat "$WORK/preview.log" >&2; fail "the checker's report is not shown"; }
[ "$(listing)" = "$before" ] || fail "the author's folder changed"
[ -z "$(ls -A "$WORK/tmp")" ] || fail "the preview left $(ls -A "$WORK/tmp") behind"

# Without a display there is nothing to preview on: a clear word, and nothing started.
status=0
(cd "$WORK/home" && env -u DISPLAY "$root/scripts/make-disc" --preview --linux "$DISCMENU_BIN" "Mon disque") \
    >"$WORK/nodisplay.log" 2>&1 || status=$?
[ "$status" = 1 ] && grep -q DISPLAY "$WORK/nodisplay.log" || fail "without a display: status $status"
pass
