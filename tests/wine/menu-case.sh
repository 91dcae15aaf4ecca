#!/bin/sh
# The menu driven the way a person drives it: clicks and keys with xdotool on a private
# display, and the programs and documents it opens recorded by our recorder program.
# Usage: menu-case.sh CASE   (one of the case_* functions below)
. "$(dirname "$0")/wine-lib.sh"
: "${DISCMENU_EXE:?}" "${RECORDER_EXE:?}" "${PROBE_EXE:?}"

name=$1
make_work "$name"
use_prefix
start_display
record=$WORK/record.log
export DISCMENU_RECORD
DISCMENU_RECORD=$(winpath "$record")
disc=$WORK/disc

# Window-relative centre of a button, from its design twips (15 to a pixel).
kCommand1="$(design_pixels $((2160 + 5295 / 2))) $(design_pixels $((4560 + 495 / 2)))"
kCommand4="$(design_pixels $((2160 + 5295 / 2))) $(design_pixels $((5760 + 495 / 2)))"
kCommand5="$(design_pixels $((2160 + 5295 / 2))) $(design_pixels $((6360 + 495 / 2)))"
kCommand3="$(design_pixels $((8160 + 975 / 2))) $(design_pixels $((4560 + 2295 / 2)))"

# auto.ini: the title, then the lines given, then defaults for the rest (the first
# occurrence of a key wins): no sound, a one-colour picture, every optional button hidden.
write_settings() {
    printf '[parametres]\r\ntitre=%s\r\n' "$1"
    shift
    for line in "$@"; do printf '%s\r\n' "$line"; done
    printf 'son=\r\nimage=fond.bmp\r\ncmdfich1=\r\ncmdfich2=\r\ncmdexe1=\r\ncmdexe2=\r\n'
}

# Starts the menu of $disc, as made by the caller, and waits for its window.
start_disc() {
    make_picture "$disc/fond.bmp" "#204060"
    started=$(date +%s)
    start_menu "$disc"
    window=$(wait_window "$1")
}

recorded() {
    [ -f "$record" ] && grep -qxF -- "$1" "$record"
}

# Waits until the recorder has written the line $1.
expect_recorded() {
    tenths=0
    until recorded "$1"; do
        tenths=$((tenths + 1))
        [ $tenths -lt $kLongWaitTenths ] || fail "never recorded: $1
$(cat "$record" 2>/dev/null)"
        sleep 0.1
    done
}

times_recorded() {
    if [ -f "$record" ]; then grep -cxF -- "$1" "$record" || true; else echo 0; fi
}

# Lets the menu run until $1 seconds after its start: a timer that was not stopped acts by then.
run_until() {
    while [ $(($(date +%s) - started)) -le "$1" ]; do
        menu_running || fail "the menu ended by itself"
        sleep 0.5
    done
}

end_with_alt_f4() {
    keys_to "$window" alt+F4
    wait_menu_end
    [ "$MENU_STATUS" = 0 ] || fail "Alt+F4 ended the menu with status $MENU_STATUS"
}

# The menu's standard error, without the CRs of Windows' text mode.
menu_errors() {
    tr -d '\r' <"$WORK/menu.err"
}

# The error box: centred, titled in French, saying $3 (what failed) and $4 (why) in French
# when given; the English text on standard error (what failed, the full path, the
# system's reason); Return dismisses it and the menu ends with status 1.
expect_fatal_error() {
    wait_error_box
    [ -z "${3:-}" ] || printf '%s\n' "$facts" | grep -qxF -- "child=$3" ||
        fail "the box does not say \"$3\": $facts"
    [ -z "${4:-}" ] || printf '%s\n' "$facts" | grep -qxF -- "$4" || fail "the box does not say \"$4\": $facts"
    menu_errors | grep -qxF -- "discmenu: $1" || fail "standard error does not say \"$1\": $(menu_errors)"
    menu_errors | grep -qxF -- "$2" || fail "standard error does not name \"$2\": $(menu_errors)"
    [ "$(menu_errors | grep -A 2 -xF -- "discmenu: $1" | grep -c .)" -eq 3 ] || fail "no reason given: $(menu_errors)"
    keys_to "$box" Return
    wait_menu_end
    [ "$MENU_STATUS" = 1 ] || fail "the menu ended with status $MENU_STATUS after an error, not 1"
}

wait_focus() {
    tenths=0
    until probe_window | grep -q "^button[0-9]=$1|visible=1|enabled=1|focus=1|"; do
        tenths=$((tenths + 3))
        [ $tenths -lt $kLongWaitTenths ] || fail "the focus never reached \"$1\""
        sleep 0.3
    done
}

# A launch button starts its program: full path as its only argument, started from the
# menu's own directory, shown normally; and the timer stops, so neither the automatic
# launch (tick 4) nor the automatic exit (tick 9) follows.
case_launch() {
    make_disc "$disc" view.exe auto.exe <<INI
$(write_settings Lancement exe1=view.exe cmdexe1=Lancer autoexe=auto.exe "timer auto=4" "arret auto=9")
INI
    start_disc Lancement
    click_in "$window" $kCommand4
    program=$(winpath "$disc/view.exe")
    expect_recorded "module=$program"
    expect_recorded "cmdline=\"$program\""
    expect_recorded "cwd=$(winpath "$WORK/cwd")"
    expect_recorded "show=1"
    run_until 10
    recorded "module=$(winpath "$disc/auto.exe")" && fail "the automatic launch followed a click"
    end_with_alt_f4
}

# A document button opens the document through its type's association, from BaseDir.
case_document() {
    make_disc "$disc" <<INI
$(write_settings Document fichier1=notes.discdoc cmdfich1=Ouvrir)
INI
    echo "notes" >"$disc/notes.discdoc"
    start_disc Document
    click_in "$window" $kCommand1
    expect_recorded "arg1=$(winpath "$disc/notes.discdoc")"
    expect_recorded "module=$(winpath "$RECORDER_EXE")"
    expect_recorded "cwd=$(winpath "$disc")"
    expect_recorded "show=1"
    end_with_alt_f4
}

# "timer auto=2" launches on tick 2; "arret auto=7.5" rounds to 8 and ends the menu then.
case_auto_program() {
    make_disc "$disc" auto.exe <<INI
$(write_settings Automatique autoexe=auto.exe "timer auto=2" "arret auto=7.5")
INI
    start_disc Automatique
    wait_menu_end
    [ "$MENU_STATUS" = 0 ] || fail "the automatic exit ended with status $MENU_STATUS"
    [ "$(times_recorded "module=$(winpath "$disc/auto.exe")")" = 1 ] || fail "auto.exe was not started once"
    expect_recorded "cwd=$(winpath "$WORK/cwd")"
}

# Without "autoexe", the automatic launch opens "autofich".
case_auto_document() {
    make_disc "$disc" <<INI
$(write_settings Automatique autoexe= autofich=notes.discdoc "timer auto=2" "arret auto=7.5")
INI
    echo "notes" >"$disc/notes.discdoc"
    start_disc Automatique
    wait_menu_end
    [ "$MENU_STATUS" = 0 ] || fail "the automatic exit ended with status $MENU_STATUS"
    [ "$(times_recorded "arg1=$(winpath "$disc/notes.discdoc")")" = 1 ] || fail "the document was not opened once"
}

# A picture that cannot be loaded ends the start-up: the window is never shown.
case_missing_picture() {
    make_disc "$disc" <<INI
$(write_settings Image image=absente.bmp)
INI
    make_picture "$disc/fond.bmp" "#204060"
    start_menu "$disc"
    wait_error_box
    is_visible_window Image && fail "the menu window was shown despite the error"
    expect_fatal_error "Cannot load the picture" "$(winpath "$disc/absente.bmp")" "Impossible de charger l'image"
}

case_missing_program() {
    make_disc "$disc" <<INI
$(write_settings Absent exe1=absent.exe cmdexe1=Lancer)
INI
    start_disc Absent
    click_in "$window" $kCommand4
    expect_fatal_error "Cannot start the program" "$(winpath "$disc/absent.exe")" "Impossible de lancer le programme" \
        "Fichier ou dossier introuvable"
}

# Left open past the automatic launch and exit ticks, the error box keeps the menu from
# doing anything behind it: nothing opens, the menu does not end itself.
expect_nothing_behind_the_box() { # QUIT_AFTER
    wait_error_box
    run_until $(($1 + 2))
    is_visible_window "$kErrorBoxTitle" || fail "the error box went away by itself"
    [ -f "$record" ] && fail "launched behind the error box: $(cat "$record")"
    keys_to "$box" Return
    wait_menu_end
    [ "$MENU_STATUS" = 1 ] || fail "the menu ended with status $MENU_STATUS after an error, not 1"
}

case_error_box_kept_open() {
    make_disc "$disc" <<INI
$(write_settings Absent exe1=absent.exe cmdexe1=Lancer autofich=notes.discdoc "timer auto=3" "arret auto=8")
INI
    echo "notes" >"$disc/notes.discdoc"
    start_disc Absent
    click_in "$window" $kCommand4
    expect_nothing_behind_the_box 8
}

case_auto_error_kept_open() {
    make_disc "$disc" <<INI
$(write_settings Absent autoexe=absent.exe "timer auto=2" "arret auto=7")
INI
    start_disc Absent
    expect_nothing_behind_the_box 7
}

case_not_a_program() {
    make_disc "$disc" <<INI
$(write_settings Page exe2=page.html cmdexe2=Page)
INI
    echo "<p>not a program</p>" >"$disc/page.html"
    start_disc Page
    click_in "$window" $kCommand5
    expect_fatal_error "Cannot start the program" "$(winpath "$disc/page.html")"
    [ -f "$record" ] && fail "something was started: $(cat "$record")"
    true
}

# "My.exe" beside "My Photos" must never be started in place of "My Photos\view.exe".
case_space_in_name() {
    disc="$WORK/My Photos"
    make_disc "$disc" view.exe <<INI
$(write_settings Espace exe1=view.exe cmdexe1=Lancer)
INI
    cp "$RECORDER_EXE" "$WORK/My.exe"
    start_disc Espace
    click_in "$window" $kCommand4
    expect_recorded "module=$(winpath "$disc/view.exe")"
    recorded "module=$(winpath "$WORK/My.exe")" && fail "My.exe was started"
    end_with_alt_f4
}

# Names a stranger's disc may hold, each started or opened as exactly that file: nothing
# between the menu and the system reads blanks, ";", "&", "$(...)", quotes or a leading "-"
# as anything but characters. The settings file is Windows-1252, as Windows tools write it.
case_hostile_names() {
    for name in 'mon prog;x.exe' 'a&b ^c.exe' '$(touch pwned).exe' '-rf.exe' "l'été.exe"; do
        rm -rf "$disc" "$record"
        make_disc "$disc" "$name" <<INI
$(write_settings Noms "exe1=$name" cmdexe1=Lancer "fichier1=$name.discdoc" cmdfich1=Ouvrir | iconv -f UTF-8 -t CP1252)
INI
        echo "notes" >"$disc/$name.discdoc"
        start_disc Noms
        click_in "$window" $kCommand4
        expect_recorded "module=$(winpath "$disc/$name")"
        expect_recorded "cmdline=\"$(winpath "$disc/$name")\""
        click_in "$window" $kCommand1
        expect_recorded "arg1=$(winpath "$disc/$name.discdoc")"
        end_with_alt_f4
        [ "$(grep -c '^module=' "$record")" = 2 ] || fail "$name: more than the two launches
$(cat "$record")"
    done
    [ ! -e "$WORK/cwd/pwned" ] && [ ! -e "$disc/pwned" ] || fail "a name was run through a shell"
}

# A batch file goes through cmd.exe, which would expand "%DISCMENU_DECOY%" in its name and
# start "xdecoy.bat" instead, or run "a.bat" and then "b.bat" for "a&b.bat": such names are
# refused with the usual error and nothing runs. A batch file named plainly still starts.
case_batch_names() {
    export DISCMENU_DECOY=decoy
    for batch in 'x%DISCMENU_DECOY%.bat' 'a&b.bat' 'y (2).bat' 'z%DISCMENU_DECOY%.cmd.'; do
        rm -rf "$disc" "$record"
        make_disc "$disc" cible.exe <<INI
$(write_settings Lots "exe1=$batch" cmdexe1=Lancer)
INI
        for decoy in xdecoy.bat a.bat b.bat y.bat zdecoy.cmd "$batch"; do
            printf '@"%s" "%s"\r\n' "$(winpath "$disc/cible.exe")" "$decoy" >"$disc/$decoy"
        done
        start_disc Lots
        click_in "$window" $kCommand4
        expect_fatal_error "Cannot start the program" "$(winpath "$disc/$batch")"
        [ -f "$record" ] && fail "$batch: something ran: $(cat "$record")"
    done
    rm -rf "$disc" "$record"
    make_disc "$disc" cible.exe <<INI
$(write_settings Lots "exe1=mon lanceur.bat" cmdexe1=Lancer)
INI
    printf '@"%s"\r\n' "$(winpath "$disc/cible.exe")" >"$disc/mon lanceur.bat"
    start_disc Lots
    click_in "$window" $kCommand4
    expect_recorded "module=$(winpath "$disc/cible.exe")"
    # cmd.exe's console may hold the keyboard now: Quitter, not Alt+F4.
    click_in "$window" $kCommand3
    wait_menu_end
    [ "$MENU_STATUS" = 0 ] || fail "Quitter ended the menu with status $MENU_STATUS"
}

# Only a file on a disk, of at most 128 MiB (the player reads it whole into memory), reaches
# the sound player: a directory, a device name or a larger file is a sound that cannot be
# played, and the menu starts as usual.
case_sound_not_a_file() {
    mkdir -p "$WORK/files/dossier.wav"
    : >"$WORK/files/vrai.wav"
    truncate -s 128M "$WORK/files/limite.wav"
    truncate -s 4G "$WORK/files/enorme.wav"
    kinds=$("$WINE" "$PROBE_EXE" disk-file "$(winpath "$WORK/files/vrai.wav")" "$(winpath "$WORK/files/limite.wav")" \
        "$(winpath "$WORK/files/enorme.wav")" "$(winpath "$WORK/files/dossier.wav")" \
        "$(winpath "$WORK/files/absent.wav")" "$(winpath "$WORK/files")\CON" "$(winpath "$WORK/files")\NUL" \
        "$(winpath "$WORK/files")\COM1" CON | tr -d '\r' | sed 's/.*=//' | tr -d '\n')
    [ "$kinds" = 110000000 ] || fail "disk files: $kinds, expected 110000000"
    for sound in CON NUL COM1 dossier.wav; do
        rm -rf "$disc"
        make_disc "$disc" <<INI
$(printf '[parametres]\r\ntitre=Son\r\nson=%s\r\nimage=fond.bmp\r\n' "$sound")
INI
        mkdir -p "$disc/dossier.wav"
        start_disc Son
        end_with_alt_f4
    done
}

# The hostile settings files and sounds of the Linux table (tests/x11/untrusted_disc.sh): the
# menu shows its window with the title given, or its error box and then status 1, and its
# peak memory stays within kPeakKbBound (an ordinary disc takes some 26 MB). Files beyond the
# system reader's bound (files of gigabytes, sparse; a million keys) go through our reader;
# an ordinary file that cannot be read to its end reads as missing, as on Linux, where
# Wine's reader would keep what it read before the error. The time and peak memory of each
# case are printed.
kPeakKbBound=102400
case_hostile_files() {
    # The shim for the Wine process itself: 32-bit Wine needs a 32-bit one.
    bits=; [ "${WINEARCH:-}" != win32 ] || bits=-m32
    cc $bits -shared -fPIC -O2 -nostdlib -o "$WORK/eio.so" "$(dirname "$0")/../x11/eio_read.c" ||
        fail "cannot build the EIO shim"
    settings() { printf '[parametres]\r\ntitre=%s\r\nimage=fond.bmp\r\n' "$1"; shift; printf '%s\r\n' "$@"; }
    sparse_start() { settings Clairseme >auto.ini && truncate -s 2G auto.ini; }
    nul_run() { truncate -s 2G auto.ini && printf '\r\n' >>auto.ini && settings Fin >>auto.ini; }
    long_value() { printf '[parametres]\r\nimage=fond.bmp\r\ntitre=Longue' >auto.ini && truncate -s 2G auto.ini; }
    many_keys() { { printf '[parametres]\r\nimage=fond.bmp\r\n'; seq -f 'cle%g=valeur' "$1"; printf 'titre=%s\r\n' "$2"; } >auto.ini; }
    # Keys up to the last line that keeps the file within the system reader's bound.
    keys_to_bound() {
        many_keys 70000 Limite && head -c 1048000 auto.ini | sed '$d' >keys && mv keys auto.ini &&
            printf 'titre=Limite\r\n' >>auto.ini && [ "$(stat -c %s auto.ini)" -le 1048576 ]
    }
    semicolons() { head -c "$1" /dev/zero | tr '\0' ';'; }
    while IFS='|' read -r label expect how make; do
        rm -rf "$disc"
        make_disc "$disc" </dev/null
        make_picture "$disc/fond.bmp" "#204060"
        cp "$disc/fond.bmp" "$disc/pelorine.bmp" # the default picture, for files read as missing
        (cd "$disc" && eval "$make") || fail "$label: could not make the disc"
        started=$(date +%s)
        MENU_ENV=
        [ "$how" != eio ] || MENU_ENV="LD_PRELOAD=$WORK/eio.so EIO_FILE=$disc/auto.ini"
        start_menu "$disc"
        if [ "$expect" = error ]; then
            box=$(wait_window "$kErrorBoxTitle")
            peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$MENU_PID/status")
            keys_to "$box" Return
            wait_menu_end
            [ "$MENU_STATUS" = 1 ] || fail "$label: the menu ended with status $MENU_STATUS after an error, not 1"
        else
            window=$(wait_window "$expect")
            peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$MENU_PID/status")
            end_with_alt_f4
        fi
        echo "$label: $(($(date +%s) - started)) s, peak $peak KB"
        [ "${peak:-0}" -gt 0 ] && [ "$peak" -le $kPeakKbBound ] || fail "$label: the menu's peak memory is ${peak:-unknown} KB"
    done <<TABLE
sparse 2 GB, section first|Clairseme|-|sparse_start
2 GB of NULs, then the section|Fin|-|nul_run
a value of 2 GB|Longue|-|long_value
a million keys|Million|-|many_keys 1000000 Million
keys up to the system reader's bound|Limite|-|keys_to_bound
blocks that cannot be read|Mes Photos|eio|{ settings Illisible; semicolons 100000; } >auto.ini
blocks that cannot be read, beyond the bound|Mes Photos|eio|{ settings Illisible; semicolons 2000000; } >auto.ini
settings: a FIFO|Mes Photos|-|rm auto.ini && mkfifo auto.ini
settings: a device|Mes Photos|-|rm auto.ini && ln -s /dev/zero auto.ini
settings: a directory|Mes Photos|-|rm auto.ini && mkdir auto.ini
timer: read value in range|Minuteur|-|settings Minuteur "timer auto=$(printf %063d 0)40000" >auto.ini
timer: overflow|error|-|settings Minuteur "timer auto=40000" >auto.ini
timer: read value overflows|error|-|settings Minuteur "timer auto=$(printf %063d 0 | tr 0 3)" >auto.ini
sound: a FIFO|Son|-|settings Son son=son.wav >auto.ini && mkfifo son.wav
sound: a device|Son|-|settings Son son=son.wav >auto.ini && ln -s /dev/zero son.wav
sound: RIFF, 4 bytes|Son|-|settings Son son=son.wav >auto.ini && printf RIFF >son.wav
TABLE
}

# Tab walks the visible buttons in tab order and wraps; Escape does nothing; Enter and
# Space press the focused button; Alt+F4 ends the menu with status 0.
case_keys() {
    make_disc "$disc" view.exe <<INI
$(write_settings Clavier fichier1=notes.discdoc cmdfich1=Ouvrir exe1=view.exe cmdexe1=Lancer)
INI
    echo "notes" >"$disc/notes.discdoc"
    start_disc Clavier
    wait_focus Ouvrir
    keys_to "$window" Escape
    wait_focus Ouvrir
    keys_to "$window" Tab
    wait_focus Quitter
    keys_to "$window" Tab
    wait_focus Lancer
    keys_to "$window" Return
    expect_recorded "module=$(winpath "$disc/view.exe")"
    keys_to "$window" Tab
    wait_focus Ouvrir
    keys_to "$window" space
    expect_recorded "arg1=$(winpath "$disc/notes.discdoc")"
    menu_running || fail "the menu ended before Alt+F4"
    end_with_alt_f4
}

# Prints the colour of window pixel ($2, $3) in screenshot $1 as "R G B".
pixel_at() {
    convert "$1" -crop "1x1+$(($wx + $2))+$(($wy + $3))" +repage -alpha off -depth 8 txt:- |
        sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

# Fails unless colour "$1" ("R G B") is within $3 of colour "$2" on every channel.
expect_colour() {
    set -- $1 $2 "$3" "$4"
    for channel in 1 2 3; do
        eval "got=\$$channel want=\$$((channel + 3))"
        difference=$((got > want ? got - want : want - got))
        [ $difference -le $7 ] || fail "$8: colour $1 $2 $3, expected $4 $5 $6"
    done
}

# Picture file $1, made by ImageMagick from colour $2 at 320 x 240, is drawn at its own size
# from the window's corner over the background: its colour $3 at (20, 20), within $4 per
# channel, and the background (255, 255, 128) beyond it, at (20, 300).
expect_picture() {
    make_disc "$disc" <<INI
$(write_settings Image "image=$1")
INI
    convert -size 320x240 "xc:$2" "$disc/$1"
    start_menu "$disc"
    shoot_window Image "$WORK/screen.png"
    expect_colour "$(pixel_at "$WORK/screen.png" 20 20)" "$3" "$4" "the picture"
    expect_colour "$(pixel_at "$WORK/screen.png" 20 300)" "255 255 128" 0 "the background beside the picture"
    end_with_alt_f4
}

case_picture_bmp() { expect_picture image.bmp "#306090" "48 96 144" 0; }
case_picture_jpeg() { expect_picture image.jpg "#306090" "48 96 144" 6; }
case_picture_gif() { expect_picture image.gif "#306090" "48 96 144" 0; }
case_picture_png() { expect_picture image.png "#306090" "48 96 144" 0; }
# Half-transparent blue over the yellow background: half of each.
case_picture_transparent_png() { expect_picture image.png "rgba(0,0,255,0.5)" "128 128 192" 2; }

# A title size of 0 draws no title at all (the caption is there, in the window's name).
case_no_title() {
    make_disc "$disc" <<INI
$(write_settings Invisible "taille police=0")
INI
    start_disc Invisible
    read -r wx wy ww wh <<GEOMETRY
$(window_geometry "$window")
GEOMETRY
    stable_screenshot "$WORK/screen.png"
    convert "$WORK/screen.png" -crop "${ww}x$wh+$wx+$wy" +repage -alpha off -depth 8 txt:- >"$WORK/window.txt"
    printf 'picture 204060\nabsent Label4 C0FFC0\n' >"$WORK/expected"
    awk -f "$(dirname "$0")/check-pixels.awk" "$WORK/expected" "$WORK/window.txt" || fail "a title was drawn"
    end_with_alt_f4
}

case_not_a_picture() {
    make_disc "$disc" <<INI
$(write_settings Image image=texte.png)
INI
    echo "not a picture" >"$disc/texte.png"
    start_menu "$disc"
    expect_fatal_error "Cannot load the picture" "$(winpath "$disc/texte.png")" "Impossible de charger l'image" \
        "Ce n'est pas une image d'un format connu (BMP, JPEG, PNG, GIF)"
    menu_errors | grep -qxF "Not a picture in a known format (BMP, JPEG, PNG, GIF)" || fail "wrong reason: $(menu_errors)"
}

"case_$name"
echo "$name: ok"
