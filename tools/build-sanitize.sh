#!/usr/bin/env bash
# Configures (once) and builds the given targets of the sanitizer build in build-sanitize/.
set -euo pipefail
cd "$(dirname "$0")/.."
"$(dirname "$0")/install-deps.sh"
[ -f build-sanitize/CMakeCache.txt ] ||
  CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIEGENLOS_SANITIZE=ON
cmake --build build-sanitize -j "$(nproc)" --target "$@"
