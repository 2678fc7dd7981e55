#!/usr/bin/env bash
# Runs the tests of the Windows build (build-windows/, the "windows" preset) under Wine, in a
# fresh Wine prefix that is removed afterwards, on a private X display. Build first:
#   cmake --preset windows && cmake --build --preset windows
set -euo pipefail
cd "$(dirname "$0")/.."

# The window's tests need a display: a private one, so that no other window takes their input.
displays="$(mktemp)"
# Large enough for the window at 200 % display scaling.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 2400x1600x24 3>"$displays" 2>/dev/null &
xvfb=$!
WINEPREFIX="$(mktemp -d)"
export WINEPREFIX
trap 'wineserver -k 2>/dev/null || true; kill "$xvfb"; rm -rf "$WINEPREFIX" "$displays"' EXIT
while [ ! -s "$displays" ]; do
  kill -0 "$xvfb" || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
DISPLAY=":$(head -n1 "$displays")"
export DISPLAY
tools/wine-run.sh
ctest --preset windows -j "$(nproc)"
