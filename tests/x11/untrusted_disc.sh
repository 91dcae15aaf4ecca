#!/bin/bash
# Hostile and damaged files a stranger's disc may hold, against the real menu and the real
# checker: settings files of gigabytes (sparse, as a disc image can make them), a file
# whose blocks cannot be read, sounds that are no files, delays whose written and read
# values differ, and a PATH through which the disc could supply its own xdg-open.
# For each: the menu shows its window (or its error box, then ends with status 1), never
# dies of a signal, stays within a bound of memory; the checker gives a report and 0, 1 or 2.
# Usage: untrusted_disc.sh DISCMENU DISCMENU-CHECK
. "$(dirname "$0")/lib.sh" "$@"
CHECK=$(readlink -f "${2:?usage: $0 DISCMENU DISCMENU-CHECK}")
PEAK_KB_BOUND=102400 # 100 MB: the menu and the checker stay far below, whatever the file

# A read() that fails with EIO past the first 4 KB of the file named by $EIO_FILE, as a
# scratched disc fails: built here, preloaded into the menu and the checker.
cc -shared -fPIC -O2 -o "$WORK/eio.so" "$(dirname "$0")/eio_read.c" -ldl || fail "cannot build the EIO shim"

# Makers run in the disc directory; they write auto.ini and what it names, and may set
# MENU_ENV for the menu and the checker.
settings() { printf '[parametres]\r\ntitre=%s\r\nimage=fond.bmp\r\n' "$1"; shift; printf '%s\r\n' "$@"; }
sparse_start() { printf '[parametres]\ntitre=Clairseme\nimage=fond.bmp\n' >auto.ini && truncate -s 2G auto.ini; }
nul_run() { truncate -s 2G auto.ini && printf '\n[parametres]\ntitre=Fin\nimage=fond.bmp\n' >>auto.ini; }
long_value() { printf '[parametres]\nimage=fond.bmp\ntitre=Longue' >auto.ini && truncate -s 2G auto.ini; }
many_keys() { { printf '[parametres]\nimage=fond.bmp\n'; seq -f 'cle%g=valeur' 1000000; printf 'titre=Million\n'; } >auto.ini; }
unreadable_blocks() {
    { settings Illisible; head -c 100000 /dev/zero | tr '\0' ';'; } >auto.ini
    MENU_ENV=(LD_PRELOAD="$WORK/eio.so" EIO_FILE="$DISC/auto.ini")
}
sound_fifo() { settings Son son=son.wav >auto.ini && mkfifo son.wav; }
sound_device() { settings Son son=son.wav >auto.ini && ln -s /dev/zero son.wav; }
sound_directory() { settings Son son=son.wav >auto.ini && mkdir son.wav; }
riff4() { settings Son son=son.wav >auto.ini && printf RIFF >son.wav; }
riff7() { settings Son son=son.wav >auto.ini && printf RIFFWAV >son.wav; }
huge_sound() { # a WAV that claims 4 GiB, sparse
    settings Son son=son.wav >auto.ini
    printf 'RIFF\xfc\xff\xff\xffWAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0data\xd8\xff\xff\xff' >son.wav
    truncate -s 4G son.wav
}
timer_cut() { settings Minuteur "timer auto=$(printf %063d 0)40000" >auto.ini; }
timer_overflow() { settings Minuteur "timer auto=40000" >auto.ini; }
timer_cut_overflows() { settings Minuteur "timer auto=$(printf %063d 0 | tr 0 3)" >auto.ini; }
timer_blanks() { settings Minuteur "timer auto=   3$(printf %070s)9" "arret auto=$(printf %063d 0)75" >auto.ini; }
planted_opener() {
    settings Ouvrir fichier1=page.html cmdfich1=Ouvrir "timer auto=25" >auto.ini
    printf '<html>' >page.html
    printf '#!/bin/sh\ntouch "%s/pwned"\n' "$DISC" >xdg-open && chmod 755 xdg-open
    mkdir -p bin && cp xdg-open bin/
    MENU_ENV=(PATH=":.:bin:$WORK/bin:$PATH")
}
no_opener() { planted_opener && MENU_ENV=(PATH=":.:bin"); }

# Checks made while the window is up.
fifo_never_opened() {
    sleep 1 # the sound starts once the window is drawn
    # Opening the FIFO for writing waits for a reader: none may have opened it.
    timeout 2 sh -c 'exec 3>"$1"' sh "$DISC/son.wav" && fail "something opened the FIFO"
    true
}
opens_with_system_opener() {
    click_centre "$RECT_COMMAND1"
    wait_log open 10 || fail "nothing opened"
    [ "$(field "$(log_lines open)" arg1)" = "$DISC/page.html" ] || fail "opened $(log_lines open)"
}
opens_nothing() {
    click_centre "$RECT_COMMAND1"
    sleep 1
    [ "$(log_count open)" = 0 ] || fail "something opened: $(log_lines open)"
}

# name | maker | what the menu shows | check while shown | what the checker reports
CASES='
sparse 2 GB, section first | sparse_start      | title Clairseme | -                        | the title "Clairseme"
2 GB of NULs, then section | nul_run           | title Fin       | -                        | the title "Fin"
a value of 2 GB            | long_value        | title Longue    | -                        | : only its first 63 characters are read
a million keys             | many_keys         | title Million   | -                        | the title "Million"
blocks that cannot be read | unreadable_blocks | title Mes Photos | -                       | auto.ini cannot be read to its end
sound: a FIFO              | sound_fifo        | title Son       | fifo_never_opened        | the sound son.wav is not a regular file
sound: a device            | sound_device      | title Son       | -                        | the sound son.wav is not a regular file
sound: a directory         | sound_directory   | title Son       | -                        | the sound son.wav is a folder, not a file
sound: RIFF, 4 bytes       | riff4             | title Son       | -                        | the sound son.wav is not a WAV sound
sound: RIFF, 7 bytes       | riff7             | title Son       | -                        | the sound son.wav is not a WAV sound
sound: a WAV of 4 GiB      | huge_sound        | title Son       | -                        | the sound son.wav is larger than the 128 MB the menu plays
timer: read value in range | timer_cut         | title Minuteur  | -                        | the shortest delay is 2 seconds: the automatic launch happens after 2 seconds
timer: overflow            | timer_overflow    | error           | -                        | which the menu cannot count
timer: read value overflows | timer_cut_overflows | error        | -                        | which the menu cannot count
timer and arret blanks     | timer_blanks      | title Minuteur  | -                        | only its first 63 characters are read
PATH with "", "." and bin  | planted_opener    | title Ouvrir    | opens_with_system_opener | the title "Ouvrir"
PATH with no opener        | no_opener         | title Ouvrir    | opens_nothing            | the title "Ouvrir"
'

# The peak resident memory of the running menu, in KB.
peak_kb() { awk '/^VmHWM:/ {print $2}' "/proc/$DM_PID/status"; }

run_menu() {
    local name=$1 expect=$2 during=$3 peak
    start_menu
    if [ "$expect" = error ]; then
        local box
        box=$(wait_window_named "$ERROR_BOX_TITLE" 60) || fail "$name: no error box"
        peak=$(peak_kb)
        press_on "$box" Return
        expect_exit 10 1 "$name: after dismissing the box"
    else
        wait_menu_window 60
        local shown
        shown=$(xprop -id "$WIN" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME([A-Z_0-9]*) = "\(.*\)"$/\1/p')
        [ "$shown" = "${expect#title }" ] || fail "$name: the title is '$shown', expected '${expect#title }'"
        [ "$during" = - ] || "$during"
        peak=$(peak_kb)
        click_centre "$RECT_QUITTER"
        expect_exit 10 0 "$name: Quitter"
    fi
    [ "${peak:-0}" -gt 0 ] && [ "$peak" -le "$PEAK_KB_BOUND" ] || fail "$name: the menu's peak memory is ${peak:-unknown} KB"
    log "$name: the menu's peak memory: $peak KB"
}

run_checker() {
    local name=$1 says=$2 status=0
    env "${MENU_ENV[@]}" /usr/bin/time -f %M -o "$WORK/check.kb" "$CHECK" "$DISC" >"$WORK/check.out" 2>"$WORK/check.err" ||
        status=$?
    case $status in 0 | 1 | 2) ;; *) fail "$name: the checker ended with status $status: $(tail -n 3 "$WORK/check.err")" ;; esac
    tail -n 1 "$WORK/check.out" | grep -Eq '^(No problem found\.|[0-9]+ error\(s\), [0-9]+ warning\(s\)\.)$' ||
        fail "$name: the checker's report does not end with its verdict: $(tail -n 2 "$WORK/check.out")"
    grep -qF -- "$says" "$WORK/check.out" || fail "$name: the checker does not say '$says': $(sed -n '/^$/,$p' "$WORK/check.out")"
    local peak
    peak=$(tail -n 1 "$WORK/check.kb")
    [ "$peak" -le "$PEAK_KB_BOUND" ] || fail "$name: the checker's peak memory is $peak KB"
    log "$name: the checker's peak memory: $peak KB, status $status"
}

start_x 96
start_pulse
while IFS= read -r row; do
    split_row "$row" name make expect during says || continue
    log "case: $name"
    make_disc case
    make_picture "$DISC/fond.bmp" 640 480
    cp "$DISC/fond.bmp" "$DISC/pelorine.bmp" # the default picture, for files read as missing
    MENU_ENV=()
    cd "$DISC" && "$make" || fail "$name: could not make the disc"
    cd "$WORK"
    run_menu "$name" "$expect" "$during"
    [ "$make" != planted_opener ] && [ "$make" != no_opener ] || [ ! -e "$DISC/pwned" ] || fail "$name: the disc's xdg-open ran"
    [ "$make" != no_opener ] || MENU_ENV=()
    run_checker "$name" "$says"
    # The sound player, a child of the menu, may keep the menu's X connection, and so its
    # window, open a little longer: the next case must not find this one's window.
    _no_window() { [ -z "$(find_menu_window)" ]; }
    wait_until 30 _no_window || fail "$name: the menu's window stayed after the menu ended"
    : >"$REC_LOG"
    rm -rf "$DISC"
done <<<"$CASES"
pass
