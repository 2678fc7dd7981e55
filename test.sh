#!/usr/bin/env bash
# Builds Riegenlos and runs every test; exits non-zero on any failure, unformatted code included.
# Stages over the presets of CMakePresets.json: the Linux build and its tests, the Debian package,
# the test suites under AddressSanitizer and UndefinedBehaviorSanitizer with a minute of fuzzing,
# and the Windows build's tests under Wine.
set -euo pipefail
cd "$(dirname "$0")"
jobs="$(nproc)"
tools/install-deps.sh linux windows

cmake --preset default
cmake --build --preset default -j "$jobs"
tools/check-format.sh
ctest --preset default -j "$jobs"
tools/test-package.sh

cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"
tools/fuzz.sh 20

cmake --preset windows
cmake --build --preset windows -j "$jobs"
tools/test-windows.sh
