#!/bin/sh
# Runs a command on a private X display of a size of its own (WIDTHxHEIGHT), which ends with it:
# no other window takes the command's input, and its screen is the one the command is tested on.
# Usage: own_display.sh <width>x<height> <command> <args>…
size="$1"
shift
displays="$(mktemp)"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${size}x24" 3>"$displays" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb"; rm -f "$displays"' EXIT
while [ ! -s "$displays" ]; do
  kill -0 "$xvfb" || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
DISPLAY=":$(head -n1 "$displays")" "$@"
