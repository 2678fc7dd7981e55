#!/bin/sh
# Runs a command on a display of its own with two monitors side by side, as a laptop (left,
# 1920 × 1080, where the window opens) driving an older, smaller projector (right, 1280 × 1024):
# the window on the larger screen tells "the largest screen without the window" from "the largest
# screen". One X screen split in two by RandR monitors, which Qt reports as two screens (Xvfb's
# Xinerama with two screens puts both at 0,0).
# Usage: two_screens.sh <command> <args>…
if [ -z "${RIEGENLOS_SPLIT_SCREEN:-}" ]; then
  RIEGENLOS_SPLIT_SCREEN=1 exec "$(dirname "$0")/own_display.sh" 3200x1080 "$0" "$@"
fi
xrandr --setmonitor L 1920/508x1080/286+0+0 screen >/dev/null &&
  xrandr --setmonitor R 1280/338x1024/270+1920+0 none >/dev/null ||
  { echo "xrandr could not split the screen" >&2; exit 1; }
"$@"
