#!/usr/bin/env bash
# Configures and builds into build/, tests included: the named targets, else everything.
set -euo pipefail
cd "$(dirname "$0")/.."
"$(dirname "$0")/install-deps.sh"
# Also where ./run.sh configured build/ without the tests.
if [ ! -f build/CMakeCache.txt ] || grep -q '^RIEGENLOS_TESTS:BOOL=OFF' build/CMakeCache.txt; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIEGENLOS_TESTS=ON
fi
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build -j "$(nproc)" "${targets[@]}"
