#!/usr/bin/env bash
# Cross-builds the core, the Windows services and their tests with mingw-w64 into build-windows/
# and runs the tests under Wine, in a fresh Wine prefix that is removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh windows
[ -f build-windows/CMakeCache.txt ] ||
  cmake -S . -B build-windows -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
cmake --build build-windows -j "$(nproc)"

WINEPREFIX="$(mktemp -d)"
export WINEPREFIX
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
tools/wine-run.sh
ctest --test-dir build-windows --output-on-failure -j "$(nproc)"
