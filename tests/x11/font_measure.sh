#!/bin/bash
# The checker's measure of text against FLTK's, on a private Xvfb (font_measure_test.cpp).
# Usage: font_measure.sh FONT_MEASURE_TESTS
. "$(dirname "$0")/lib.sh" "$@"
start_x 96
"$DISCMENU_BIN" >"$WORK/gtest.log" 2>&1 || { cat "$WORK/gtest.log" >&2; fail "the measures differ"; }
pass
