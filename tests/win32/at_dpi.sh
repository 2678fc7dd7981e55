#!/bin/sh
# Runs Win32 tests with the display scaled to each DPI given, in a Wine prefix of their own: the
# scale (LogPixels) takes effect once the prefix's programs restart, which would end other tests
# running in the shared prefix.
# Usage: at_dpi.sh <tools/wine-run.sh> <tests.exe> <gtest filter> <dpi>...
wine_run="$1" tests="$2" filter="$3"
shift 3
WINEPREFIX="$(mktemp -d)"
export WINEPREFIX
trap 'wineserver -k 2>/dev/null; rm -rf "$WINEPREFIX"' EXIT
"$wine_run" || exit 1
status=0
for dpi in "$@"; do
  WINEDEBUG=-all wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    >/dev/null 2>&1
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
  echo "--- at $dpi DPI"
  RIEGENLOS_TEST_DPI="$dpi" "$wine_run" "$tests" --gtest_filter="$filter" || status=1
done
exit "$status"
