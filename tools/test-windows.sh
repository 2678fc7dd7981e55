#!/usr/bin/env bash
# Runs the tests of the Windows build (build-windows/, the "windows" preset) under Wine, in a
# fresh Wine prefix that is removed afterwards, on a private X display. Build first:
#   cmake --preset windows && cmake --build --preset windows
set -euo pipefail
cd "$(dirname "$0")/.."

WINEPREFIX="$(mktemp -d)"
export WINEPREFIX
# Wine makes Unix file names in the locale's character set: in the C locale of a bare root shell
# it cannot make "Jörg.liste", and the tests of such names fail.
export LC_ALL=C.UTF-8
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
# The window's tests need a display: a private one, so that no other window takes their input,
# large enough for the window at 200 % display scaling.
tests/support/own_display.sh 2400x1600 \
  sh -c 'tools/wine-run.sh && ctest --preset windows -j "$(nproc)"'
