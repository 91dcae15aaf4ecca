#!/bin/bash
# The disc's Linux menu (scripts/build-portable) on the oldest system it is made for: inside
# the Debian 11 root it was built in, with that root's glibc 2.31, loader and X libraries.
# It asks for no newer glibc symbol, links only the system's X, font and C libraries, and
# there, started directly or through the loader without its x bit, shows its picture and
# title, opens a document and starts a program that gets none of its descriptors.
# Usage: portable.sh BUILD_PORTABLE_DIR/discmenu   (the root is BUILD_PORTABLE_DIR/root)
portable=${1:-}
root=$(dirname "$portable")/root
if [ ! -x "$portable" ] || [ ! -x "$root/bin/sh" ]; then
    echo "SKIP: no portable build at $portable (scripts/build-portable makes it)"
    exit 77
fi
[ "$(id -u)" = 0 ] || { echo "SKIP: entering the Debian 11 root needs root"; exit 77; }
. "$(dirname "$0")/lib.sh" "$portable"
root=$(readlink -f "$root")

# --- What the binary asks of the system ---------------------------------------------------
newest=$("$(dirname "$0")/../tools/needs_glibc.sh" "$DISCMENU_BIN" 2.31) || fail "too new a glibc"
for library in $(objdump -p "$DISCMENU_BIN" | awk '$1 == "NEEDED" {print $2}'); do
    case $library in
        libX11.so.* | libXft.so.* | libXrender.so.* | libfontconfig.so.* | libc.so.* | libm.so.* | \
            libdl.so.* | libpthread.so.* | ld-linux*.so.*) ;;
        *) fail "links $library dynamically: a recipient may not have it" ;;
    esac
done
log "newest glibc symbol: $newest"

# --- The menu inside the root ----------------------------------------------------------------
# in_root COMMAND...: for start_menu, which runs it in a process of its own: that process
# becomes COMMAND, run inside the root. The mounts live in a mount namespace of their own, which ends with its last
# process: nothing stays mounted after the test, however it ends. The test's directory
# (disc, recorders, log) and the X socket appear at their own paths inside.
in_root() {
    exec unshare --mount --propagation private /bin/sh -c '
        root=$1 work=$2
        shift 2
        mount -t proc proc "$root/proc" &&
            mount -t tmpfs tmpfs "$root/tmp" &&
            mkdir -p "$root/tmp/.X11-unix" "$root$work" &&
            mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" &&
            mount --bind "$work" "$root$work" || exit 125
        exec chroot "$root" "$@"' sh "$root" "$WORK" "$@"
}

start_x 96
make_disc
make_picture "$DISC/fond.bmp" 640 480
printf '<html>\n' >"$DISC/page.html"
install_recorder programme
write_ini image=fond.bmp titre=Bullseye fichier1=page.html cmdfich1=Voir exe1=programme cmdexe1=Lancer \
    "timer auto=25"

expect_menu() {
    wait_menu_window
    shot "$WORK/shot.ppm"
    [ "$(wpixel "$WORK/shot.ppm" 20 20)" = "$PICTURE_RGB" ] || fail "$1: the picture is not shown"
    read -r x y w h <<<"$RECT_TITLE"
    [ "$(count_where "$WORK/shot.ppm" "$x" "$y" "$w" "$h" "$IS_TITLE_GREEN")" -gt 50 ] || fail "$1: no title"
}

log "started directly"
start_menu in_root "$DISC/discmenu"
expect_menu "started directly"
click_centre "$RECT_COMMAND1"
wait_log open 10 || fail "the document did not open: $(cat "$DM_ERR")"
[ "$(field "$(log_lines open)" arg1)" = "$DISC/page.html" ] || fail "opened: $(log_lines open)"
click_centre "$RECT_COMMAND4"
wait_log prog 10 || fail "the program did not start: $(cat "$DM_ERR")"
line=$(log_lines prog)
[ "$(field "$line" fds)" = 0,1,2 ] || fail "the program inherited descriptors $(field "$line" fd_targets)"
[ "$(field "$line" sid)" = "$(field "$line" pid)" ] || fail "the program is not in its own session"
click_centre "$RECT_QUITTER"
expect_exit 10 0 "started directly: Quitter"

log "started through the loader, without its x bit"
chmod a-x "$DISC/discmenu"
: >"$REC_LOG"
start_menu in_root /lib64/ld-linux-x86-64.so.2 "$DISC/discmenu"
expect_menu "through the loader"
click_centre "$RECT_COMMAND1"
wait_log open 10 || fail "through the loader: the document did not open: $(cat "$DM_ERR")"
click_centre "$RECT_QUITTER"
expect_exit 10 0 "through the loader: Quitter"
pass
