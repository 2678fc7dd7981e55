#!/bin/sh
# Runs Win32 tests on two monitors side by side (tests/support/two_screens.sh), in a Wine prefix
# of their own: Wine 8 reports the RandR monitors of one X screen only through Xinerama, so the
# prefix does without XRandR. Usage: on_two_screens.sh <tools/wine-run.sh> <tests.exe> <filter>
here="$(dirname "$0")"
if [ -z "${RIEGENLOS_TWO_SCREENS:-}" ]; then
  RIEGENLOS_TWO_SCREENS=1 exec "$here/../support/two_screens.sh" "$0" "$@"
fi
wine_run="$1" tests="$2" filter="$3"
WINEPREFIX="$(mktemp -d)"
export WINEPREFIX
trap 'wineserver -k 2>/dev/null; rm -rf "$WINEPREFIX"' EXIT
"$wine_run" || exit 1
WINEDEBUG=-all wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /d N /f >/dev/null 2>&1
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
"$wine_run" "$tests" --gtest_filter="$filter"
