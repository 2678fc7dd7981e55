#!/usr/bin/env bash
# Cross-builds the core, the Windows services, Riegenlos64.exe and their tests with mingw-w64 into
# build-windows/ and runs the tests under Wine, in a fresh Wine prefix that is removed afterwards,
# on a private X display.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh windows
[ -f build-windows/CMakeCache.txt ] ||
  cmake -S . -B build-windows -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
cmake --build build-windows -j "$(nproc)"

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
ctest --test-dir build-windows --output-on-failure -j "$(nproc)"
