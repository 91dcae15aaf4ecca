#!/bin/bash
# discmenu-page in a real browser: the page made from a disc's auto.ini shows, in headless
# Chromium at 640 x 480, the picture at its own size, the title in its box and each
# visible button on its pixels; every link leads to the file or folder the menu opens,
# names with blanks, accents, "#", "?" and "%" included; no value from the disc becomes
# markup.
set -eu
page=$1
command -v chromium >/dev/null || { echo "SKIP: no chromium (scripts/install-deps test)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A fresh profile per run: nothing remembered, nothing fetched.
browser() {
    chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking \
        --disable-component-update --disable-sync --user-data-dir="$(mktemp -d "$work/profile.XXXXXX")" "$@" 2>/dev/null
}
screenshot() { browser --screenshot="$2" --window-size=640,480 "file://$1/menu.html" >/dev/null; }

PICTURE='r == 32 && g == 64 && b == 96'
YELLOW='r == 255 && g == 255 && b == 128'
GREEN='r >= 176 && r <= 208 && g >= 240 && b >= 176 && b <= 208'

# count FILE X Y W H CONDITION: the pixels of the rectangle whose r, g, b meet the condition.
count() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 -format %c histogram:info:- |
        sed -n 's/^ *\([0-9]*\): *( *\([0-9.]*\), *\([0-9.]*\), *\([0-9.]*\)[,)].*/\1 \2 \3 \4/p' |
        awk "{r=\$2; g=\$3; b=\$4; if ($6) n += \$1} END {print n + 0}"
}

# rows FILE X Y W H CONDITION: the first and last row of the window where a pixel of the
# rectangle meets the condition.
rows() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- | awk -F'[,:() ]+' -v first=-1 -v top="$3" \
        "NR > 1 {r=\$3; g=\$4; b=\$5; if ($6) {if (first < 0) first = \$2; last = \$2}}
         END {print first + top, last + top}"
}
# green_rows FILE: the rows of the title; a check below keeps its pixels inside its box.
green_rows() { rows "$1" 88 168 505 105 "$GREEN"; }

# make_disc DIR INI_LINE...: DIR with a 640 x 480 picture and auto.ini in Windows-1252;
# the first line of a key counts, so an "image=" among the lines names another picture.
make_disc() {
    local dir=$1
    shift
    mkdir -p "$dir"
    convert -size 640x480 xc:'#204060' "bmp3:$dir/fond.bmp"
    { printf '[parametres]\r\n'; printf '%s\r\n' "$@" 'image=fond.bmp'; } | iconv -f UTF-8 -t WINDOWS-1252 >"$dir/auto.ini"
}

decode() { printf '%b' "$(sed -e 's/&amp;/\&/g' -e 's/%\([0-9A-Fa-f][0-9A-Fa-f]\)/\\x\1/g' <<<"$1")"; }

# --- A disc made on Windows: names with other case, backslashes, blanks, accents, # ? % ---
disc=$work/names
mkdir -p "$disc/photos"
convert -size 600x400 xc:'#204060' "bmp3:$disc/fond été.bmp"
printf '<p>PAGE-OF-SUMMER</p>\n' >"$disc/photos/Été #1 ?100%.html"
{
    printf '[parametres]\r\n'
    printf '%s\r\n' 'titre=Tom && <b>Jerry</b>' 'taille police=30' 'image=Fond été.bmp' \
        'fichier1=Photos\Été #1 ?100%.html' 'fichier2=PHOTOS' 'exe1=visionneuse.bat' \
        'cmdfich1=&Voir les photos' 'cmdfich2=Le dossier des photos' 'cmdexe1=La visionneuse'
} | iconv -f UTF-8 -t WINDOWS-1252 >"$disc/auto.ini"
"$page" "$disc" 2>"$work/names.err" || fail "names: status $?"
[ ! -s "$work/names.err" ] || { cat "$work/names.err"; fail "names: warnings for a sound disc"; }
html=$disc/menu.html
grep -q '<meta charset="utf-8">' "$html" || fail "no charset declared"
iconv -f UTF-8 -t UTF-8 "$html" >/dev/null || fail "the page is not UTF-8"

browser --dump-dom "file://$html" >"$work/dom.html"
grep -q '<b>' "$work/dom.html" && fail "a value from auto.ini became markup"
grep -qF 'Tom &amp; &lt;b&gt;Jerry&lt;/b&gt;' "$work/dom.html" || fail "the title is not shown as written"
grep -qF '<u>V</u>oir les photos' "$work/dom.html" || fail "\"&V\" does not underline V"
grep -qF 'à lancer depuis Windows ou Linux' "$work/dom.html" || fail "no hint on the program button"
grep -q 'Quitter' "$work/dom.html" && fail "the page offers \"Quitter\""

sed -n 's/.*href="\([^"]*\)".*/\1/p' "$html" >"$work/hrefs"
links=$(wc -l <"$work/hrefs")
[ "$links" = 2 ] || fail "$links links, expected the two document buttons"
while IFS= read -r href; do
    target=$(decode "$href")
    [ -e "$disc/$target" ] || fail "link $href leads to nothing: $target"
    # The browser's own reading of the link: the page, or the folder's listing.
    browser --dump-dom "file://$disc/$href" >"$work/target.html"
    case $target in
        photos/) grep -qF 'Été #1 ?100%.html' "$work/target.html" || fail "the folder link shows no listing" ;;
        'photos/Été #1 ?100%.html') grep -q PAGE-OF-SUMMER "$work/target.html" || fail "link $href opens another page" ;;
        *) fail "unexpected link $href ($target)" ;;
    esac
done <"$work/hrefs"
src=$(sed -n 's/.*<img id="picture" src="\([^"]*\)".*/\1/p' "$html")
[ "$(decode "$src")" = "fond été.bmp" ] || fail "picture src $src is not the real file"

shot=$work/names.png
screenshot "$disc" "$shot"
[ "$(count "$shot" 10 10 1 1 "$PICTURE")" = 1 ] || fail "no picture at the top-left"
[ "$(count "$shot" 600 0 40 480 "$YELLOW")" = $((40 * 480)) ] || fail "no light-yellow band right of a 600-pixel picture"
[ "$(count "$shot" 0 400 144 56 "$YELLOW")" = $((144 * 56)) ] || fail "no light-yellow band below a 400-pixel picture"
# Each button on its pixels: covered inside, untouched around; the hidden one leaves the background.
for rect in '144 304 353 33' '144 344 353 33' '144 384 353 33'; do
    read -r x y w h <<<"$rect"
    inside=$(count "$shot" $((x + 2)) $((y + 2)) $((w - 4)) $((h - 4)) "($PICTURE) || ($YELLOW)")
    [ "$inside" = 0 ] || fail "button at $rect: $inside background pixels inside"
    around=$(($(count "$shot" $((x - 1)) "$y" 1 "$h" "($PICTURE) || ($YELLOW)") +
              $(count "$shot" $((x + w)) "$y" 1 "$h" "($PICTURE) || ($YELLOW)")))
    [ "$around" = $((2 * h)) ] || fail "button at $rect spills beyond its sides"
done
[ "$(count "$shot" 144 424 353 32 "($PICTURE) || ($YELLOW)")" = $((353 * 32)) ] || fail "the button without caption shows"
[ "$(count "$shot" 544 304 65 153 "($PICTURE) || ($YELLOW)")" = $((65 * 153)) ] || fail "something where \"Quitter\" would be"
# "&Voir les photos": the underlined letter stays on the caption's one line.
read -r first last < <(rows "$shot" 146 306 349 29 'r < 96 && g < 96 && b < 96')
[ "$first" -ge 0 ] && [ $((last - first)) -le 18 ] || fail "the first button's caption spans rows $first to $last"
inside=$(count "$shot" 88 168 505 105 "$GREEN")
total=$(count "$shot" 0 0 640 480 "$GREEN")
[ "$inside" -gt 200 ] || fail "the title is not in its box ($inside green pixels)"
[ "$total" = "$inside" ] || fail "$((total - inside)) title pixels outside its box"

# --- The title's size: points as the menu turns them into pixels at 96 DPI ---
heights=()
for points in 30 45; do
    make_disc "$work/size$points" 'titre=HHHH' "taille police=$points"
    "$page" "$work/size$points"
    screenshot "$work/size$points" "$work/size$points.png"
    read -r first last < <(green_rows "$work/size$points.png")
    heights+=($((last - first + 1)))
done
# A capital's height is about 0.7 of the font's pixel size: 40 pixels at 30 points.
[ "${heights[0]}" -ge 24 ] && [ "${heights[0]}" -le 32 ] || fail "a 30-point title is ${heights[0]} pixels tall"
ratio=$((heights[1] * 100 / heights[0]))
[ "$ratio" -ge 140 ] && [ "$ratio" -le 160 ] || fail "45 points are not 1.5 times 30 points: ${heights[*]}"

# --- A title taller than its box shows its first line whole; one that fits is centred ---
while IFS='|' read -r title lowest highest what; do
    name=wrap$lowest
    make_disc "$work/$name" "titre=$title"
    "$page" "$work/$name"
    screenshot "$work/$name" "$work/$name.png"
    read -r first last < <(green_rows "$work/$name.png")
    [ "$first" -ge "$lowest" ] && [ "$first" -le "$highest" ] || fail "$what: the title starts on row $first"
    [ "$last" -le 272 ] || fail "$what: the title reaches row $last, below its box"
done <<'CASES'
Mariage de Julie et Thomas|172|186|two lines at 56 points, the first whole at the top
Mes Photos|187|205|one line at 56 points, centred
CASES

# --- A disc the menu cannot fully use: still a page, and the author is told ---
make_disc "$work/broken" 'image=absent.bmp' 'fichier1=absent.html' 'cmdfich1=Les photos' 'timer auto=40000'
"$page" "$work/broken" - >"$work/broken.html" 2>"$work/broken.err" || fail "broken: status $?"
for what in absent.bmp absent.html 'will not start'; do
    grep -qF "$what" "$work/broken.err" || fail "broken: no warning about $what"
done
grep -q 'href=' "$work/broken.html" && fail "broken: a link to a missing document"
grep -q '<img' "$work/broken.html" && fail "broken: a picture that cannot be shown"
grep -qF 'Les photos' "$work/broken.html" || fail "broken: the button is left out"
[ ! -e "$work/broken/menu.html" ] || fail "broken: \"-\" still wrote menu.html"

# --- Usage ---
while IFS='|' read -r args expected; do
    status=0
    eval "\"\$page\" $args" >/dev/null 2>&1 || status=$?
    [ "$status" = "$expected" ] || fail "discmenu-page $args: status $status, expected $expected"
done <<CASES
|64
--help|64
"$work/absent"|64
"$disc/auto.ini"|64
"$disc" "$work/no/such/folder/menu.html"|1
CASES

[ "$failures" = 0 ] || exit 1
echo "menu page: all passed"
