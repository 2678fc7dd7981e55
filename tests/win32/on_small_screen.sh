#!/bin/sh
# Runs Win32 tests on a screen of 1366 × 768 of their own at 125 % (120 DPI), as on many school
# laptops. Usage: on_small_screen.sh <tools/wine-run.sh> <tests.exe> <gtest filter>
here="$(dirname "$0")"
displays="$(mktemp)"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1366x768x24 3>"$displays" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb"; rm -f "$displays"' EXIT
while [ ! -s "$displays" ]; do
  kill -0 "$xvfb" || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
DISPLAY=":$(head -n1 "$displays")" "$here/at_dpi.sh" "$@" 120
