# The title's cases and checks, the same for the tests of both builds (POSIX sh). A
# wrapped title taller than its box shows its first line whole; a title that fits is
# centred; "&" follows the rule of the buttons ("&&" shows "&", "&x" underlines x); a size
# far beyond the largest one (2000 pixels, 1500 points at 96 DPI) draws the largest one,
# and a size of nothing draws nothing. Needs ink.sh and fail().
# shellcheck shell=sh

# Each case is one run of the menu, in this order; some compare with an earlier one.
# "titre" is as a Windows editor writes it: \0311 (octal) is "É" in Windows-1252.
# name | titre | taille police | what its title box shows
kTitleCases='
wrapped       | Vacances en Bretagne | 56     | its first line whole
fits          | Essai                | 40     | centred
double        | &&                   | 40     | one shape
plain         | Tom mom              | 40     | centred
underlined    | Tom &mom             | 40     | plain, underlined
largest       | \0311\0311             | 1500   | compared with
huge          | \0311\0311             | 1e300  | as largest
infinite      | \0311\0311             | 1e999  | as largest
zero          | Essai                | 0      | no title
negative      | Essai                | -12    | no title
'

# A case's screenshot is FILE, the title's box X Y W H on it; a check naming another case
# compares with that case's screenshot, beside FILE with the same extension.

# _other CASE FILE: the screenshot of CASE, beside FILE.
_other() { printf '%s/%s.%s' "${2%/*}" "$1" "${2##*.}"; }

# check_title NAME EXPECTED FILE X Y W H
check_title() {
    _name=$1 _expected=$2 _file=$3
    shift 3
    _box=$(light_box "$_file" "$@")
    case $_expected in
        "its first line whole")
            # Taller than its box: it runs into the bottom edge, but its top is clear of the top edge.
            [ "$_box" != none ] || fail "$_name: no title"
            set -- $_box "$4"
            [ "$2" -gt 0 ] || fail "$_name: the first line is cut at the top of the box ($_box)"
            [ "$4" -eq $(($5 - 1)) ] || fail "$_name: the title does not fill its box ($_box): it did not wrap"
            ;;
        centred)
            [ "$_box" != none ] || fail "$_name: no title"
            set -- $_box "$4"
            _off=$(($2 + $4 + 1 - $5))
            [ "$2" -gt 0 ] && [ "$4" -lt $(($5 - 1)) ] && [ "${_off#-}" -le 20 ] ||
                fail "$_name: the title is not centred in its box of $5 rows ($_box)"
            ;;
        "one shape")
            _shapes=$(light_shapes "$_file" "$@")
            [ "$_shapes" = 1 ] || fail "$_name: $_shapes shapes, not one \"&\""
            ;;
        "plain, underlined")
            # Like "plain" above its baseline; the only difference is beneath it.
            _plain=$(light_box "$(_other plain "$_file")" "$@")
            _diff=$(diff_box "$(_other plain "$_file")" "$_file" "$@")
            [ "$_diff" != none ] || fail "$_name: nothing is underlined"
            set -- $_plain
            _baseline=$4
            set -- $_diff
            [ "$2" -ge $((_baseline - 1)) ] || fail "$_name: differs from \"plain\" above its baseline ($_diff; baseline $_baseline)"
            ;;
        "compared with") ;; # by a later case
        "as largest")
            _diff=$(diff_box "$(_other largest "$_file")" "$_file" "$@")
            [ "$_diff" = none ] || fail "$_name: not drawn as the largest size ($_diff differs)"
            ;;
        "no title") [ "$_box" = none ] || fail "$_name: a title is drawn ($_box)" ;;
        *) fail "$_name: no check \"$_expected\"" ;;
    esac
}
