#!/bin/sh
# Runs Win32 tests on a screen of 1366 × 768 of their own at 125 % (120 DPI), as on many school
# laptops. Usage: on_small_screen.sh <tools/wine-run.sh> <tests.exe> <gtest filter>
here="$(dirname "$0")"
exec "$here/../support/own_display.sh" 1366x768 "$here/at_dpi.sh" "$@" 120
