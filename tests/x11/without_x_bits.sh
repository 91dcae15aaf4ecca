#!/bin/bash
# A disc copied without a single execute bit, as a FAT stick mounted with showexec or a disc
# without Rock Ridge shows it: "sh COPY/autorun", typed in another directory, shows the
# menu of that copy, whose buttons open its document and start its programs' Linux twins,
# a script and an ELF program, all without their x bit. With its bits, the copy's autorun
# runs directly too.
. "$(dirname "$0")/lib.sh" "$@"
root=$(cd "$(dirname "$0")/../.." && pwd)

SECOND_HEX='#604020' # the picture of the second menu, the ELF program the first one starts
SECOND_RGB='96 64 32'

start_x 96
make_disc source
make_picture "$DISC/fond.bmp" 640 480
printf '<html>\n' >"$DISC/page.html"
install_recorder diaporama
: >"$DISC/diaporama.bat"
# The ELF twin is a copy of the menu with a disc of its own: when it shows its own picture,
# it was started and found its own directory although its loader started it.
mkdir "$DISC/visionneuse"
cp "$DISCMENU_BIN" "$DISC/visionneuse/visionneuse"
printf 'MZ' >"$DISC/visionneuse/visionneuse.exe"
convert -size 640x480 "xc:$SECOND_HEX" "bmp3:$DISC/visionneuse/fond.bmp" || fail "convert"
printf '[parametres]\r\nimage=fond.bmp\r\ntimer auto=25\r\n' >"$DISC/visionneuse/auto.ini"
write_ini image=fond.bmp "titre=Copie" fichier1=page.html cmdfich1=Voir exe1=diaporama.bat cmdexe1=Diaporama \
    'exe2=visionneuse\visionneuse.exe' cmdexe2=Visionneuse "timer auto=25"
"$root/scripts/write-autorun" "$DISC" || fail "write-autorun"

# Blanks, quotes and accents in the mount path; the original is gone, so nothing can be
# found there by mistake.
copy="$WORK/clé USB \"L'été\""
cp -R "$DISC" "$copy"
rm -rf "$DISC"
elsewhere=$WORK/elsewhere
mkdir "$elsewhere"
cd "$elsewhere" || fail "cd"

expect_copy_menu() {
    wait_menu_window
    shot "$WORK/shot.ppm"
    [ "$(wpixel "$WORK/shot.ppm" 20 20)" = "$PICTURE_RGB" ] || fail "$1: the copy's picture is not shown"
    read -r x y w h <<<"$RECT_TITLE"
    [ "$(count_where "$WORK/shot.ppm" "$x" "$y" "$w" "$h" "$IS_TITLE_GREEN")" -gt 50 ] || fail "$1: no title"
}

log "with its execute bits: COPY/autorun"
start_menu "$copy/autorun"
expect_copy_menu "with x bits"
click_centre "$RECT_QUITTER"
expect_exit 10 0 "with x bits: Quitter"

log "without execute bits: sh COPY/autorun"
find "$copy" -type f -exec chmod a-x {} +
[ -z "$(find "$copy" -type f -perm /111)" ] || fail "a file kept an x bit"
start_menu sh "$copy/autorun"
expect_copy_menu "without x bits"

click_centre "$RECT_COMMAND1"
wait_log open 10 || fail "the document did not open"
[ "$(field "$(log_lines open)" arg1)" = "$copy/page.html" ] || fail "opened: $(log_lines open)"

click_centre "$RECT_COMMAND4"
wait_log prog 10 || fail "the script without x bit did not start"
[ "$(field "$(log_lines prog)" argv0)" = "$copy/diaporama" ] || fail "started: $(log_lines prog)"

click_centre "$RECT_COMMAND5"
_second_menu() { shot "$WORK/second.ppm" && [ "$(wpixel "$WORK/second.ppm" 20 20)" = "$SECOND_RGB" ]; }
wait_until 20 _second_menu || fail "the ELF program without x bit did not show its own menu"
# The second menu lies over the first: its Quitter ends it and uncovers the first.
click_centre "$RECT_QUITTER"
_first_again() { shot "$WORK/first.ppm" && [ "$(wpixel "$WORK/first.ppm" 20 20)" = "$PICTURE_RGB" ]; }
wait_until 10 _first_again || fail "the second menu did not end"
menu_running || fail "the menu ended: $(cat "$DM_ERR")"
click_centre "$RECT_QUITTER"
expect_exit 10 0 "without x bits: Quitter"
pass
