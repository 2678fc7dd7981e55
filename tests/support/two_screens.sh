#!/bin/sh
# Runs a command on a display of its own with two monitors side by side, as a laptop (left,
# 1280 × 1024) driving a projector (right, 1920 × 1080): one X screen split in two by RandR
# monitors, which Qt reports as two screens (Xvfb's Xinerama with two screens puts both at 0,0).
# Usage: two_screens.sh <command> <args>…
displays="$(mktemp)"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 3200x1080x24 3>"$displays" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb"; rm -f "$displays"' EXIT
while [ ! -s "$displays" ]; do
  kill -0 "$xvfb" || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
DISPLAY=":$(head -n1 "$displays")"
export DISPLAY
xrandr --setmonitor L 1280/338x1024/270+0+0 screen >/dev/null &&
  xrandr --setmonitor R 1920/508x1080/286+1280+0 none >/dev/null ||
  { echo "xrandr could not split the screen" >&2; exit 1; }
"$@"
