# What text a screenshot shows, for the tests of both builds: where the dark pixels of a
# caption lie, and whether two renderings are the same. Needs ImageMagick. Sourced (POSIX sh).
# shellcheck shell=sh

# _box_of COLOUR: from ImageMagick "txt:" pixels, "LEFT TOP RIGHT BOTTOM" of those of
# COLOUR (inclusive), or "none".
_box_of() {
    awk -F'[,: ]+' -v colour="$1" '
        NR > 1 && index($0, colour) {
            if (n++ == 0 || $1 < l) l = $1; if ($1 > r) r = $1
            if (n == 1 || $2 < t) t = $2; if ($2 > b) b = $2
        }
        END { if (n) print l, t, r, b; else print "none" }'
}

# ink_box FILE X Y W H: "LEFT TOP RIGHT BOTTOM" of the dark pixels (text in black) within
# the rectangle of FILE, relative to the rectangle and inclusive; "none" without any.
ink_box() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace gray -threshold 35% -depth 8 txt:- | _box_of '#000000'
}

# light_box FILE X Y W H: the same for light pixels (a light title over a dark picture).
light_box() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace gray -threshold 50% -depth 8 txt:- | _box_of '#FFFFFF'
}

# light_shapes FILE X Y W H: how many separate light shapes (glyphs, most of them) the
# rectangle shows.
light_shapes() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace gray -threshold 50% \
        -define connected-components:verbose=true -connected-components 8 null: 2>&1 | grep -c 'gray(255)'
}

# diff_box FILE1 FILE2 X Y W H: the box of the pixels that differ between the two in the
# rectangle, as ink_box gives it.
diff_box() {
    convert "$1[$5x$6+$3+$4]" "$2[$5x$6+$3+$4]" +repage -compose difference -composite -colorspace gray \
        -threshold 0 -depth 8 txt:- | _box_of '#FFFFFF'
}

# ink_whole FILE X Y W H: whether the text inside the rectangle keeps clear of its edges,
# that is, nothing of it is cut there.
ink_whole() {
    set -- "$(ink_box "$@")" "$4" "$5"
    [ "$1" != none ] || return 1
    set -- $1 "$2" "$3"
    [ "$1" -gt 0 ] && [ "$2" -gt 0 ] && [ "$3" -lt $(($5 - 1)) ] && [ "$4" -lt $(($6 - 1)) ]
}

# same_pixels FILE1 FILE2 X Y W H: whether the rectangle looks the same in both.
same_pixels() {
    [ "$(compare -metric AE "$1[$5x$6+$3+$4]" "$2[$5x$6+$3+$4]" null: 2>&1)" = 0 ]
}

# only_colour FILE X Y W H RRGGBB: whether every pixel of the rectangle has that colour.
only_colour() {
    [ "$(convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 -format %c histogram:info:- |
        grep -c .)" = 1 ] &&
        convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 -format %c histogram:info:- | grep -qi "#$6"
}

# The rectangles (x y w h, from the window's corner) that the buttons' captions must leave
# alone: beside and between the buttons, beside "Quitter".
kAroundTheButtons='
120 300 24 150
497 300 47 160
609 300 31 160
144 337 353 7
144 377 353 7
144 417 353 7
'

# captions_stay_in_their_buttons FILE LEFT TOP PICTURE: prints the first rectangle around
# the buttons (window at LEFT, TOP) that shows anything but the picture's colour.
captions_stay_in_their_buttons() {
    printf '%s\n' "$kAroundTheButtons" | while read -r x y w h; do
        [ -n "$x" ] || continue
        only_colour "$1" $(($2 + x)) $(($3 + y)) "$w" "$h" "$4" || { echo "$x $y $w $h"; return 1; }
    done
}
