#!/bin/sh
# Runs Win32 tests in a Wine prefix of their own, made for them and removed afterwards: for what
# writes for every user of the machine. Wine links the user's documents to the home folder: a
# home of their own too, so that what the tests leave there stays out of the real one. Usage:
#   in_own_prefix.sh <tools/wine-run.sh> <tests.exe> <filter>
wine_run="$1" tests="$2" filter="$3"
WINEPREFIX="$(mktemp -d)"
HOME="$(mktemp -d)"
export WINEPREFIX HOME
trap 'wineserver -k 2>/dev/null; rm -rf "$WINEPREFIX" "$HOME"' EXIT
"$wine_run" || exit 1
"$wine_run" "$tests" --gtest_filter="$filter"
