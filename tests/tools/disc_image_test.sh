#!/bin/bash
# scripts/make-disc as an author runs it, from their own folder: the image lands beside the
# folder, holds both menus (the Linux one for glibc 2.31 and newer, the 32-bit Windows one),
# the author's files, autorun.inf, the autorun scripts, menu.html and LISEZMOI.txt with
# Joliet and Rock Ridge names; the disc's name is checked and written for each reader; its
# extracted copy passes the checker. A disc with errors gets no image, and nothing is
# written without xorriso.
# Usage: disc_image_test.sh PORTABLE_LINUX_MENU WINDOWS_MENU BUILD_DIR (the tools' build)
set -eu
linux=$(readlink -m "$1") windows=$(readlink -m "$2")
root=$(cd "$(dirname "$0")/../.." && pwd)
[ -f "$linux" ] || { echo "SKIP: no portable Linux build at $linux (scripts/build-portable)"; exit 77; }
[ -f "$windows" ] || { echo "SKIP: no Windows build at $windows"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# The tools of the build under test, never a build of their own.
export DISCMENU_BUILD
DISCMENU_BUILD=$(readlink -f "$3")
make_disc() { "$root/scripts/make-disc" --linux "$linux" --windows "$windows" "$@"; }

# --- The demo disc, made from the author's folder with a relative path ---
mkdir "$work/home"
cp -R "$root/demo/disc" "$work/home/Mes vacances"
printf '[autorun]\r\nopen=theirs.exe\r\n' >"$work/home/Mes vacances/AUTORUN.INF" # gives way to the disc's own
status=0
(cd "$work/home" && make_disc --label " Été 2026 " "Mes vacances") >"$work/make.log" 2>&1 || status=$?
[ "$status" = 0 ] || { cat "$work/make.log"; fail "make-disc refused the demo disc: status $status"; }
out="$work/home/Mes vacances-image"
iso=$out/ETE_2026.iso
[ -s "$iso" ] || { cat "$work/make.log"; echo "FAIL: no image at $iso"; exit 1; }
for line in "make-disc: to burn: $iso" "make-disc: the disc's name is \"Été 2026\" (on plain ISO 9660 readers: ETE_2026)"; do
    grep -qxF "$line" "$work/make.log" || fail "make-disc does not say: $line"
done
grep -q '^make-disc: the image is [0-9]* MB: fits a CD (700 MB)$' "$work/make.log" || fail "no line about the size"
grep -q 'No problem found' "$work/make.log" || fail "the checker's report is not shown"

listing() { xorriso -read_fs "$1" -indev "$iso" -find / -type f 2>/dev/null | tr -d "'" | sort; }
rock=$(listing any)
joliet=$(listing norock)
for file in /discmenu /discmenu.exe /auto.ini /autorun.inf /autorun /autorun.sh /menu.html /LISEZMOI.txt \
            /fond.bmp /bienvenue.wav /photos.html /diaporama.html /visionneuse /visionneuse.bat \
            /photos/01-coucher-de-soleil.png; do
    grep -qxF "$file" <<<"$rock" || fail "Rock Ridge tree lacks $file"
    grep -qxF "$file" <<<"$joliet" || fail "Joliet tree lacks $file"
done
# The plain volume id in the primary descriptor; the label itself in the Joliet one.
descriptor() { dd if="$1" bs=2048 skip="$2" count=1 2>/dev/null | dd bs=1 skip="$3" count="$4" 2>/dev/null; }
[ "$(descriptor "$iso" 16 0 6 | od -An -c | tr -d ' ')" = '001CD001' ] || fail "no primary descriptor at sector 16"
[ "$(descriptor "$iso" 16 40 32)" = "ETE_2026$(printf '%24s')" ] || fail "plain volume id: $(descriptor "$iso" 16 40 32)"
[ "$(descriptor "$iso" 17 88 3)" = '%/E' ] || fail "no Joliet descriptor at sector 17"
[ "$(descriptor "$iso" 17 40 32 | iconv -f UCS-2BE -t UTF-8)" = "Été 2026$(printf "%8s")" ] || fail "Joliet volume label"

mkdir "$work/extracted"
xorriso -osirrox on -indev "$iso" -extract / "$work/extracted" >/dev/null 2>&1 || fail "extraction"
for program in discmenu autorun visionneuse; do
    [ -x "$work/extracted/$program" ] || fail "$program lost its x permission"
done
cmp -s "$linux" "$work/extracted/discmenu" || fail "the Linux menu differs"
cmp -s "$windows" "$work/extracted/discmenu.exe" || fail "the Windows menu differs"
cmp -s "$out/disc/auto.ini" "$work/extracted/auto.ini" || fail "the copy on the image differs from disc/"
"$root/tests/tools/needs_glibc.sh" "$work/extracted/discmenu" 2.31 >/dev/null || fail "the Linux menu needs too new a glibc"
objdump -f "$work/extracted/discmenu.exe" | grep -q 'file format pei-i386' ||
    fail "the Windows menu is not a 32-bit (PE32, i386) program: $(objdump -f "$work/extracted/discmenu.exe" | grep format)"

# Windows reads autorun.inf and Notepad LISEZMOI.txt in Windows-1252, line by line in CR-LF.
for text in autorun.inf LISEZMOI.txt; do
    iconv -f UTF-8 -t UTF-8 "$work/extracted/$text" >/dev/null 2>&1 && fail "$text is UTF-8"
    [ "$(grep -c $'\r$' "$work/extracted/$text")" = "$(wc -l <"$work/extracted/$text")" ] || fail "$text: lines without CR-LF"
    iconv -f WINDOWS-1252 -t UTF-8 "$work/extracted/$text" | tr -d '\r' >"$work/$text"
done
grep -qixF /autorun.inf <<<"$(grep -vxF /autorun.inf <<<"$joliet")" && fail "two autorun.inf on the disc"
for line in "[autorun]" "open=discmenu.exe" "icon=discmenu.exe,0" "label=Été 2026"; do
    grep -qxF "$line" "$work/autorun.inf" || fail "autorun.inf lacks $line"
done
for words in discmenu.exe menu.html 'sh "/media/VOTRE_NOM/Été 2026/autorun"'; do
    grep -qF "$words" "$work/LISEZMOI.txt" || fail "LISEZMOI.txt does not mention $words"
done
grep -qF 'href="photos.html"' "$work/extracted/menu.html" || fail "menu.html has no link to the photos"

status=0
"$DISCMENU_BUILD/discmenu-check" "$work/extracted" >"$work/check.log" || status=$?
[ "$status" = 0 ] || { cat "$work/check.log"; fail "the checker's verdict on the extracted copy: status $status"; }
[ -z "$(find "$work/home/Mes vacances" -newer "$iso" -o -name menu.html -o -name LISEZMOI.txt)" ] ||
    fail "make-disc wrote into the author's folder"

# --- The disc's name: what each system shows, or a clear refusal ---
# A disc the checker accepts, so that every accepted name must also give its image.
mkdir "$work/names"
printf '[parametres]\r\nimage=fond.bmp\r\n' >"$work/names/auto.ini"
cp "$root/demo/disc/fond.bmp" "$work/names/"
while IFS='|' read -r label expected; do
    status=0
    rm -rf "$work/names-out"
    make_disc --label "$label" --out "$work/names-out" "$work/names" >"$work/name.log" 2>&1 || status=$?
    case $expected in
        refused)
            [ "$status" = 64 ] || fail "label \"$label\": status $status, expected a refusal"
            grep -q -- '--label' "$work/name.log" || fail "label \"$label\": the refusal does not name --label"
            [ -z "$(find "$work/names-out" -name '*.iso' 2>/dev/null)" ] || fail "label \"$label\": an image was written" ;;
        *)
            [ "$status" = 0 ] || { cat "$work/name.log"; fail "label \"$label\": status $status"; continue; }
            grep -qF "(on plain ISO 9660 readers: $expected)" "$work/name.log" ||
                grep -qxF "make-disc: the disc's name is \"$expected\"" "$work/name.log" ||
                { cat "$work/name.log"; fail "label \"$label\": expected the plain name $expected"; }
            named=$work/names-out/$expected.iso
            [ -s "$named" ] || { fail "label \"$label\": no image at $named"; continue; }
            [ "$(descriptor "$named" 16 40 32)" = "$(printf '%-32s' "$expected")" ] ||
                fail "label \"$label\": plain volume id $(descriptor "$named" 16 40 32)"
            # The Joliet label is the author's own, blanks around it trimmed.
            trimmed=$(printf '%s' "$label" | sed 's/^ *//; s/ *$//')
            [ "$(descriptor "$named" 17 40 32 | iconv -f UCS-2BE -t UTF-8 | sed 's/ *$//')" = "$trimmed" ] ||
                fail "label \"$label\": Joliet label $(descriptor "$named" 17 40 32 | iconv -f UCS-2BE -t UTF-8)" ;;
    esac
done <<'CASES'
VACANCES|VACANCES
vacances 2026|VACANCES_2026
Cœur & Âme|COEUR_AME
Straße-Noël!|STRASSE_NOEL
ÆØÅ æøå þ|AEOA_AEOA_TH
Ελλάδα|refused
Mes vacances 2026|refused
!!!|refused
|refused
CASES

# --- Errors on the author's disc: no image ---
mkdir "$work/broken"
printf '[parametres]\nimage=absent.bmp\n' >"$work/broken/auto.ini"
make_disc --out "$work/broken-dist" "$work/broken" >"$work/broken.log" 2>&1 &&
    fail "make-disc accepted a disc whose picture is missing"
[ -z "$(find "$work/broken-dist" -name '*.iso')" ] || fail "an image was written for a broken disc"

# --- Where the output may not go ---
mkdir -p "$work/theirs/disc"
echo keep >"$work/theirs/disc/precious.txt"
while IFS='|' read -r out what; do
    status=0
    make_disc --out "$out" "$work/home/Mes vacances" >"$work/out.log" 2>&1 || status=$?
    [ "$status" != 0 ] || fail "make-disc wrote $what"
done <<CASES
$work/theirs|over a disc/ folder it did not make
$work/home/Mes vacances/image|inside the author's folder
$work/home/Mes vacances|into the author's folder itself
CASES
[ "$(cat "$work/theirs/disc/precious.txt")" = keep ] || fail "a folder of the author's was replaced"

# --- Without xorriso: how to get it, and nothing written ---
mkdir "$work/no-xorriso"
for tool in dirname realpath sed tr cut wc iconv mkdir cp rm find chmod dd mktemp cat nproc cmake; do
    ln -s "$(command -v "$tool")" "$work/no-xorriso/$tool"
done
status=0
PATH=$work/no-xorriso make_disc --out "$work/no-xorriso-out" "$work/home/Mes vacances" >"$work/no-xorriso.log" 2>&1 || status=$?
[ "$status" = 1 ] || fail "without xorriso: status $status"
grep -q 'apt-get install xorriso' "$work/no-xorriso.log" || fail "without xorriso: no word on how to get it"
[ ! -e "$work/no-xorriso-out" ] || fail "without xorriso: something was written"

[ "$failures" = 0 ] || exit 1
echo "disc image: all passed"
