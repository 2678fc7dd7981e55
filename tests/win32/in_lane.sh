#!/bin/sh
# Runs a command on the display and in the Wine prefix of the lane ctest gave its test (the
# resource "lanes", made by tools/test-windows.sh): a window test drives its display's keyboard
# and mouse, so no two share a display. Without a lane (ctest run by hand, one test at a time) the
# command runs on the display and in the prefix it was given.
# Usage: in_lane.sh <command> <args>…
if [ -n "${CTEST_RESOURCE_GROUP_0_LANES:-}" ]; then
  : "${RIEGENLOS_LANES:?the lanes are made by tools/test-windows.sh}"
  lane="${CTEST_RESOURCE_GROUP_0_LANES#id:}"
  lane="$RIEGENLOS_LANES/${lane%%,*}"
  DISPLAY="$(cat "$lane/display")" || exit 1
  WINEPREFIX="$lane/prefix"
  export DISPLAY WINEPREFIX
fi
exec "$@"
