#!/bin/bash
# discmenu-check end to end, without an X display: its usage errors; what it says the
# recipient sees; each fault of a broken disc with its severity, its key and value as
# written, and the exit status (0 all well, 1 warnings only, 2 errors); --json, which holds
# the same findings; and that nothing from the disc reaches the terminal raw.
set -eu
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY # the checker measures the title without a display
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A disc that is all well, for Linux (the menu's binary sits on it): dark under the title,
# light under the credit line. Each case below breaks one thing.
good=$work/good
mkdir -p "$good/photos"
convert -size 640x480 xc:'#203050' -fill '#f0e0c0' -draw 'rectangle 0,440 639,479' "bmp3:$good/fond.bmp"
sox -n -b 16 -r 22050 "$good/son.wav" synth 0.2 sine 440 2>/dev/null
printf '#!/bin/sh\n' >"$good/voir" && chmod +x "$good/voir"
printf '<html>' >"$good/photos/index.html"
: >"$good/discmenu"
base_ini='titre=Photos
image=fond.bmp
son=son.wav
fichier1=photos/index.html
cmdfich1=Voir
exe1=voir
cmdexe1=Lancer
autofich=photos/index.html
'

# --- Usage ----------------------------------------------------------------------------
# arguments | status | what stderr (or, for status 0, stdout) holds
USAGE='
--help                   | 0  | usage: discmenu-check [--json] FOLDER
-h                       | 0  | Exit status: 0 all well
                         | 64 | discmenu-check: no folder given
WORK/absent              | 64 | discmenu-check: no folder WORK/absent
WORK/good/auto.ini       | 64 | WORK/good/auto.ini is a file, not a folder: give the folder that holds auto.ini (WORK/good/)
WORK/good/fond.bmp       | 64 | is a file, not a folder
--verbose WORK/good      | 64 | discmenu-check: unknown option --verbose
WORK/good WORK/good      | 64 | discmenu-check: one folder at a time
--json WORK/absent       | 64 | discmenu-check: no folder WORK/absent
'
printf '[parametres]\n%s' "$base_ini" >"$good/auto.ini"
while IFS='|' read -r args status expected; do
    args=$(echo $args) status=$(echo $status) expected=$(echo "$expected" | sed "s/^ *//; s/ *$//; s|WORK|$work|g")
    [ -n "$status" ] || continue
    got=0
    # shellcheck disable=SC2086 # one argument a word
    "$check" ${args//WORK/$work} >"$work/out" 2>"$work/err" || got=$?
    [ "$got" = "$status" ] || fail "usage '$args': status $got, expected $status"
    if [ "$status" = 0 ]; then
        grep -qF -- "$expected" "$work/out" || fail "usage '$args': no '$expected' in: $(cat "$work/out")"
    else
        grep -qF -- "$expected" "$work/err" || fail "usage '$args': no '$expected' in: $(cat "$work/err")"
        [ ! -s "$work/out" ] || fail "usage '$args': a report was printed: $(head -n 3 "$work/out")"
    fi
done <<<"$USAGE"

# --- What the recipient sees -----------------------------------------------------------
# In the author's words: no internal names, no unused targets, times in seconds.
mkdir "$work/defaults"
cp "$good/fond.bmp" "$work/defaults/pelorine.bmp"
status=0
"$check" "$work/defaults" >"$work/out" || status=$?
[ "$status" = 1 ] || fail "defaults: status $status, expected 1 (no auto.ini, no index.html)"
for line in '  the title "Mes Photos" at taille police=56: 75 pixels high in ' \
            '  "Quitter", at the right: ends the menu' '  after 5 seconds: opens index.html' \
            '  after 50 seconds: ends itself' 'warning: there is no auto.ini, or it is empty: every setting takes its default' \
            'warning: autofich not set (so "index.html"): after 5 seconds, unless a button was pressed, the menu opens index.html, which is not on the disc: nothing opens'; do
    grep -qF -- "$line" "$work/out" || fail "defaults: no line starting '$line' in: $(cat "$work/out")"
done
rm "$work/defaults/pelorine.bmp"
"$check" "$work/defaults" >>"$work/out" || status=$?
[ "$status" = 2 ] || fail "no pelorine.bmp must be an error, status $status"
grep -qxF 'error: image not set (so "pelorine.bmp"): the picture pelorine.bmp is not on the disc: the menu shows an error box and does not start' "$work/out" ||
    fail "no pelorine.bmp: $(cat "$work/out")"
! grep -Eq 'Command[0-9]|BaseDir|[Tt]ick|Exe[12]|vardeline|No such file' "$work/out" ||
    fail "defaults: the report speaks the program's words: $(grep -E 'Command[0-9]|BaseDir|[Tt]ick|Exe[12]|vardeline|No such file' "$work/out")"

mkdir "$work/derived"
cp "$good/fond.bmp" "$work/derived/pelorine.bmp"
printf '[Parametres]\r\nTitre = "No\353l 2026"\r\ntaille police=12.5\r\nson=s.wav\r\ncmdexe1=Lancer\r\ntimer auto=2.5\r\narret auto=30.5\r\n' >"$work/derived/auto.ini"
"$check" "$work/derived" >"$work/out" || true
for line in '  the title "Noël 2026" at taille police=12.5: 17 pixels high in ' '  the sound s.wav, once at start-up' \
            '  the third button "Lancer": starts vardeline.exe' '  after 2 seconds: opens index.html' \
            '  after 30 seconds: ends itself'; do
    grep -qF -- "$line" "$work/out" || fail "derived: no line starting '$line' in: $(sed -n '/^What/,/^$/p' "$work/out")"
done

# --- Findings ----------------------------------------------------------------------------
# name | extra settings (\n between lines) | shell commands run in the disc | status | expected line
CASES='
all well                | | | 0 | No problem found.
"Mes Photos" at 56      | titre=Mes Photos\ntaille police=56 | | 0 | No problem found.
title too long          | titre=Nos vacances 2026 en Bretagne | | 1 | warning: taille police not set (so "56"): the title "Nos vacances 2026 en Bretagne" does not fit its box: it wraps onto
title: the fitting size | titre=Nos vacances 2026 en Bretagne | | 1 | the largest "taille police" that keeps it whole on one line is 23;
title on two lines      | titre=Nos vacances 2026 en Bretagne\ntaille police=28 | | 0 | note: taille police=28: the title "Nos vacances 2026 en Bretagne" wraps onto 2 lines, all shown
title size absurd       | taille police=900 | | 1 | is taller than its box
one long word           | titre=Motbienplusgranddequelaboite\ntaille police=40 | | 1 | a word of it is wider than the box, and is cut at both sides
light picture           | | convert -size 640x480 xc:"#e8f0e8" bmp3:fond.bmp | 1 | warning: image=fond.bmp: the title'"'"'s colour (192, 255, 192) has a contrast of 1.0:1 with the picture under it, where 3.0:1 reads well
dark under the credit   | | convert -size 640x480 xc:"#203050" bmp3:fond.bmp | 1 | warning: image=fond.bmp: the credit line "Ombrelis Multimédia ", whose colour (0, 0, 0) has a contrast of
comma in the title size | taille police=40,5 | | 1 | warning: taille police=40,5: the comma ends the number, so the menu reads 40: write "40.5", with a period
comma in timer auto     | timer auto=7,5 | | 1 | warning: timer auto=7,5: the comma ends the number, so the menu reads 7: write "7.5"
comma in arret auto     | arret auto=12,5 | | 1 | warning: arret auto=12,5: the comma ends the number
lone "&" in the title   | titre=Tom & Jerry | | 1 | warning: titre=Tom & Jerry: a lone "&" is not shown: it underlines what follows it (a blank), so this reads "Tom  Jerry"; write "&&" for an "&"
"&&" in the title       | titre=Tom && Jerry | | 0 | No problem found.
lone "&" on a button    | cmdfich1=Photos &vid\351os | | 1 | warning: cmdfich1=Photos &vidéos: a lone "&" is not shown: it underlines what follows it ("v"), so this reads "Photos vidéos"
autofich empty          | autofich= | | 1 | warning: autofich is empty: after 5 seconds, unless a button was pressed, the menu opens the disc'"'"'s own folder
autofich a program      | autofich=setup.exe | printf MZ >setup.exe | 1 | the menu opens the program setup.exe as a document, and Windows runs it, unasked
picture missing         | image=absent.bmp | | 2 | error: image=absent.bmp: the picture absent.bmp is not on the disc: the menu shows an error box and does not start
not a picture           | image=note.bmp | echo text >note.bmp | 2 | error: image=note.bmp: the picture note.bmp cannot be shown ("Not a picture in a known format
picture too small       | image=petit.bmp | convert -size 320x240 xc:red bmp3:petit.bmp | 1 | warning: image=petit.bmp: the picture is 320 x 240 pixels, not 640 x 480: light-yellow bands
picture name cut        | image=fond-de-vacances.bmp | cp fond.bmp fond-de-vacances.bmp | 2 | warning: image=fond-de-vacances.bmp: only its first 15 characters are read: the menu reads "fond-de-vacance"
timer overflow          | timer auto=40000 | | 2 | error: timer auto=40000: outside -32768..32767, which the menu cannot count: it shows an error box ("Overflow
delays clamped          | timer auto=1\narret auto=60 | | 1 | warning: timer auto=1: the shortest delay is 2 seconds: the automatic launch happens after 2 seconds
quit clamped            | arret auto=60 | | 1 | warning: arret auto=60: the longest delay is 50 seconds: it ends itself after 50 seconds, unless a button was pressed
fourth button, no exe2  | cmdexe2=Encore | | 2 | error: exe2 not set (so "index.html"): the fourth button ("Encore") is shown, but exe2 is not set: it starts index.html, which is not a program
missing program         | exe1=absent | | 2 | error: exe1=absent: the third button ("Lancer") starts absent, which is not on the disc: on Linux, pressing it shows an error box and ends the menu
not a program           | exe1=lisez-moi.txt | echo x >lisez-moi.txt | 2 | which has no execute bit and is neither a Linux program nor a script
script without x bit    | exe1=voir.sh | printf "#!/bin/sh\\n" >voir.sh && chmod 644 voir.sh | 0 | No problem found.
static without x bit    | exe1=voir.bin | printf "\\177ELF\\2\\1" >voir.bin && chmod 644 voir.bin | 2 | which is a Linux program without its execute bit that names no loader
twin: no x, no "#!"     | exe1=diapo.bat | printf "@echo off\\r\\n" >diapo.bat && printf "xdg-open photos\\n" >diapo | 2 | error: exe1=diapo.bat: the third button ("Lancer") starts diapo.bat, which Linux cannot start, and its Linux twin diapo cannot take its place: it has no execute bit and is neither a Linux program nor a script
twin: x, no "#!"        | exe1=diapo.bat | printf "@echo off\\r\\n" >diapo.bat && printf "xdg-open photos\\n" >diapo && chmod +x diapo | 2 | its Linux twin diapo instead, which is neither a Linux program nor a script
twin: CR-LF "#!" line   | exe1=diapo.bat | printf "@echo off\\r\\n" >diapo.bat && printf "#!/bin/sh\\r\\nxdg-open photos\\r\\n" >diapo | 2 | its Linux twin diapo instead, which ends its first line with a Windows line end (CR-LF)
env "#!", CR-LF       | exe1=diapo.bat | printf "@echo off\\r\\n" >diapo.bat && printf "#!/usr/bin/env sh\\r\\n" >diapo && chmod +x diapo | 2 | which ends its first line with a Windows line end (CR-LF)
missing interpreter     | exe1=voir.py | printf "#!/opt/absent/python9\\n" >voir.py | 1 | warning: exe1=voir.py: the third button ("Lancer") starts voir.py, which names the interpreter /opt/absent/python9, which this system does not have
twin: no x, "#!"        | exe1=diapo.bat | printf "@echo off\\r\\n" >diapo.bat && printf "#!/bin/sh\\n" >diapo | 0 | No problem found.
no twin                 | exe1=diapo.bat | printf "@echo off\\r\\n" >diapo.bat | 2 | which is a Windows program, and no Linux twin sits beside it; put one named "diapo" there
missing document        | fichier1=absent.html | | 1 | warning: fichier1=absent.html: the first button ("Voir") opens absent.html, which is not on the disc: pressing it does nothing
missing automatic prog  | autoexe=absent | | 2 | error: autoexe=absent: the automatic launch starts absent, which is not on the disc: on Linux, after 5 seconds, unless a button was pressed, the menu shows an error box and ends
missing automatic doc   | autofich=absent.html | | 1 | warning: autofich=absent.html: after 5 seconds, unless a button was pressed, the menu opens absent.html, which is not on the disc: nothing opens
default automatic doc   | | sed -i /^autofich/d auto.ini | 1 | warning: autofich not set (so "index.html"): after 5 seconds, unless a button was pressed, the menu opens index.html, which is not on the disc
missing sound           | son=absent.wav | | 1 | warning: son=absent.wav: the sound absent.wav is not on the disc: on Linux, the desktop'"'"'s default sound plays instead
unplayable sound        | son=hifi.wav | sox -n -b 24 -r 22050 hifi.wav synth 0.2 sine 440 | 1 | is a WAV sound that is not 8- or 16-bit PCM
title size not a number | taille police=grand | | 1 | warning: taille police=grand: not a number, so the menu reads 0 and shows no title
title size zero         | taille police=0 | | 1 | warning: taille police=0: the menu shows no title at a size of 0 or less
absolute path           | fichier1=/photos/index.html | | 1 | looks like a full path
Windows names           | fichier1=Photos\\Index.html | | 1 | warning: fichier1=Photos\Index.html: Photos\Index.html is found only by ignoring case
accented name           | fichier1=\311t\351.html | printf "<html>" >Été.html | 1 | warning: fichier1=Été.html: the name holds "É", which Windows reads through the code page of the system it runs on
long name               | | touch photos/un-nom-de-fichier-bien-trop-long-pour-un-disque-joliet-qui-coupe-a-64.jpg | 1 | than the 64 characters a Joliet disc keeps
Windows program         | | : >discmenu.exe | 2 | error: exe1=voir: the third button ("Lancer") starts voir, which is not a Windows program
program for both        | exe1=voir.exe | printf MZ >voir.exe && : >discmenu.exe | 0 | No problem found.
RIFF of 4 bytes         | son=court.wav | printf RIFF >court.wav | 1 | the sound court.wav is not a WAV sound: on Linux
RIFF without fmt        | son=court.wav | printf RIFF____WAVEdata >court.wav | 1 | is a WAV sound that is not 8- or 16-bit PCM
sound a directory       | son=son.d | mkdir son.d | 1 | the sound son.d is a folder, not a file
timer cut, uncut overflow | | sed -i "1a timer auto=$(printf %063d 0)40000" auto.ini | 1 | warning: timer auto=00000000000000000000000000000000000000000000000000000000000000040000: only its first 63 characters are read: the menu reads "000000000000000000000000000000000000000000000000000000000000000"
timer cut, both overflow | | sed -i "1a timer auto=$(printf 1%.0s $(seq 70))" auto.ini | 2 | which the menu cannot count
arret cut               | | sed -i "1a arret auto=$(printf %063d 4)9" auto.ini | 1 | at least 5 seconds after its automatic launch: it ends itself after 10 seconds
long title              | | sed -i "1a titre=$(printf %0300d 5)" auto.ini | 1 | (300 bytes): only its first 63 characters are read
NUL in a value          | titre=Avant\0apres | | 1 | warning: titre=Avant\x00apres: it holds a NUL character, where the menu'"'"'s reading ends: the menu reads "Avant"
'
run_case() {
    local name=$1 extra=$2 setup=$3 expected_status=$4 expected=$5 disc=$work/case
    rm -rf "$disc" && cp -R "$good" "$disc"
    # First keys win: the case's own settings go before the good disc's.
    printf '[parametres]\n%b\n%s' "$extra" "$base_ini" >"$disc/auto.ini"
    [ -z "$setup" ] || (cd "$disc" && eval "$setup")
    local status=0
    "$check" "$disc" >"$work/out" 2>&1 || status=$?
    [ "$status" = "$expected_status" ] || { fail "$name: status $status, expected $expected_status"; sed -n '/^$/,$p' "$work/out"; }
    grep -qF -- "$expected" "$work/out" || { fail "$name: no line with: $expected"; sed -n '/^$/,$p' "$work/out"; }
}
while IFS='|' read -r name extra setup status expected; do
    name=$(echo $name)
    [ -n "$name" ] || continue
    run_case "$name" "$(echo $extra)" "$(echo "$setup" | sed 's/^ *//; s/ *$//')" $status "$(echo "$expected" | sed 's/^ *//; s/ *$//')"
done <<<"$CASES"

# A failure at start-up: no schedule of what never happens.
rm -rf "$work/case" && cp -R "$good" "$work/case"
printf '[parametres]\ntimer auto=40000\n%s' "$base_ini" >"$work/case/auto.ini"
"$check" "$work/case" >"$work/out" || true
grep -qxF 'The menu does not start: it shows an error box instead (below).' "$work/out" &&
    ! grep -q 'after [0-9]* seconds:' "$work/out" || fail "start-up failure: $(cat "$work/out")"

# --- Encodings ---------------------------------------------------------------------------
# encoding | auto.ini made from UTF-8 by | status | expected line
ENCODINGS='
UTF-8 with a mark     | { printf "\357\273\277"; cat; }               | 2 | error: auto.ini starts with a UTF-8 byte-order mark
UTF-8 cut in bytes    | { printf "\357\273\277"; cat; }               | 2 | warning: image=éééééééé.bmp: only its first 15 bytes are read (a UTF-8 file counts bytes
UTF-8 without a mark  | cat                                           | 1 | auto.ini is UTF-8 without a byte-order mark
UTF-16, Windows-1252  | iconv -f utf-8 -t utf-16                      | 0 | note: auto.ini is UTF-16: Windows reads it through its ANSI code page, and every character of its values is in Windows-1252
UTF-16, Greek         | iconv -f utf-8 -t utf-16 | 1 | warning: titre=Ελλάδα: auto.ini is UTF-16, which Windows reads through its ANSI code page: there "Ε" has no character of Windows-1252
'
while IFS='|' read -r name filter status expected; do
    name=$(echo $name) status=$(echo $status) expected=$(echo "$expected" | sed 's/^ *//; s/ *$//')
    [ -n "$name" ] || continue
    rm -rf "$work/case" && cp -R "$good" "$work/case"
    case $name in
        *cut*) extra='image=éééééééé.bmp' ;;
        *Greek*) extra='titre=Ελλάδα' ;;
        *) extra='titre=Déjà vu' ;;
    esac
    printf '[parametres]\n%s\n%s' "$extra" "$base_ini" | eval "$filter" >"$work/case/auto.ini"
    got=0; "$check" "$work/case" >"$work/out" || got=$?
    [ "$got" = "$status" ] && grep -qF -- "$expected" "$work/out" ||
        { fail "$name: status $got (expected $status), or no: $expected"; sed -n '/^$/,$p' "$work/out"; }
done <<<"$ENCODINGS"

# --- --json -------------------------------------------------------------------------------
# Valid JSON with the same findings as the report, control characters escaped.
rm -rf "$work/case" && cp -R "$good" "$work/case"
printf '[parametres]\ntitre=Tom & \033]0;pwned\007 2026 en Bretagne\ntaille police=40,5\nautofich=\n%s' "$base_ini" >"$work/case/auto.ini"
text_status=0; "$check" "$work/case" >"$work/text" || text_status=$?
json_status=0; "$check" --json "$work/case" >"$work/json" || json_status=$?
[ "$text_status" = "$json_status" ] || fail "--json: status $json_status, the report's $text_status"
python3 - "$work/json" "$work/text" <<'EOF' || fail "--json: see above"
import json, sys
report = json.load(open(sys.argv[1], encoding="utf-8"))
text = open(sys.argv[2], encoding="utf-8").read().splitlines()
problems = []
findings = report["findings"]
lines = [l for l in text if l.split(":")[0] in ("error", "warning", "note")]
if len(findings) != len(lines):
    problems.append(f"{len(findings)} findings in JSON, {len(lines)} in the report")
for finding, line in zip(findings, lines):
    if set(finding) != {"severity", "key", "value", "value_whole", "message"}:
        problems.append(f"fields: {sorted(finding)}")
    message = finding["message"].replace("\x1b", "\\x1b").replace("\x07", "\\x07")
    if not line.startswith(finding["severity"] + ":") or not line.endswith(message):
        problems.append(f"JSON {finding} is not the report's {line!r}")
keys = {f["key"]: f["value"] for f in findings}
if keys.get("taille police") != "40,5" or keys.get("autofich") != "":
    problems.append(f"keys and values: {keys}")
title = report["predicted"]["title"]
if "\x1b]0;pwned\x07" not in title["text"] or not title["measured"] or title["largest_size_on_one_line"] is None:
    problems.append(f"predicted title: {title}")
verdict = report["verdict"]
if verdict["status"] != 1 or verdict["warnings"] != len([f for f in findings if f["severity"] == "warning"]):
    problems.append(f"verdict: {verdict}")
for problem in problems:
    print("  " + problem)
sys.exit(1 if problems else 0)
EOF
grep -q "$(printf '[\001-\011\013-\037\177]')" "$work/json" && fail "--json: a control character is written raw"

# --- The terminal ----------------------------------------------------------------------
# Nothing from the disc reaches the terminal as an escape sequence.
printf '[parametres]\ntitre=\033]0;pwned\007\033[2J\nfichier1=\033[31m.html\ncmdfich1=\033[1mVoir\n%s' "$base_ini" >"$work/case/auto.ini"
"$check" "$work/case" >"$work/out" || true
grep -q "$(printf '[\001-\010\013-\037\177]')" "$work/out" && fail "a control character was printed: $(grep -n "$(printf '\033')" "$work/out")"
grep -qF 'the title "\x1b]0;pwned\x07\x1b[2J"' "$work/out" || fail "the title is not shown escaped"

# A checker that runs out of memory (FLTK sizes a picture by its header) still gives its
# verdict: a report and status 2, not an abort.
rm -rf "$work/case" && cp -R "$good" "$work/case"
{ printf 'BM\0\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x20\x4e\0\0\x20\x4e\0\0\x01\0\x08\0'; head -c 1048 /dev/zero; } >"$work/case/fond.bmp"
status=0; (ulimit -v 400000; exec "$check" "$work/case") >"$work/out" 2>&1 || status=$?
[ "$status" = 2 ] && tail -n 1 "$work/out" | grep -q "error(s)" || fail "out of memory: status $status, $(tail -n 3 "$work/out")"

# It never changes a file.
before=$(cd "$work" && find case -printf '%p %s %T@\n' | sort | md5sum)
"$check" "$work/case" >/dev/null || true
"$check" --json "$work/case" >/dev/null || true
[ "$(cd "$work" && find case -printf '%p %s %T@\n' | sort | md5sum)" = "$before" ] || fail "the disc was changed"

[ "$failures" = 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "check tool: all passed"
