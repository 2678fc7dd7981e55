#!/usr/bin/env bash
# Builds Riegenlos and runs every test; exits non-zero on any failure, unformatted code included.
# Stages over the presets of CMakePresets.json: the Linux build and its tests, the Debian package
# on a minimal Debian 12 and 13, the README's set-up and the Linux tests on a fresh Debian 13, the
# Windows build, the test suites under AddressSanitizer and UndefinedBehaviorSanitizer with a
# minute of fuzzing, and the Windows build's tests under Wine.
set -euo pipefail
cd "$(dirname "$0")"
jobs="$(nproc)"
tools/install-deps.sh linux windows

cmake --preset default
cmake --build --preset default -j "$jobs"
tools/check-format.sh
tools/check-walls.sh
ctest --preset default -j "$jobs"
# The core and service tests once more in one process, in a random order: a test that leans on
# what another left behind fails. GIO keeps the desktop's applications it saw first for the whole
# process, so the tests that set up a desktop of their own run only one per process, as above.
# The seed is a new one each run, and said, so that an order that fails can be run again.
seed="$(( $(date +%s) % 99999 + 1 ))"
echo "The core and service tests in a random order: --gtest_random_seed=$seed"
QT_QPA_PLATFORM=offscreen build/tests/core_and_system_tests --gtest_shuffle \
  --gtest_random_seed="$seed" --gtest_brief=1 \
  --gtest_filter='-SpreadsheetServerTest.*:LinuxTextEditorTest.WithoutTheSettingTheDesktopsDefaultForPlainTextShowsTheFile'
tools/test-package.sh
tools/test-debian-systems.sh

cmake --preset windows
cmake --build --preset windows -j "$jobs"
cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"

# The Windows tests mostly wait for Wine and the X server: they run beside the sanitizer's tests
# and the fuzzing, which keep the processors busy. Their output follows.
windows_log="$(mktemp)"
setsid tools/test-windows.sh >"$windows_log" 2>&1 &  # a process group of its own
windows=$!
trap 'kill -- -"$windows" 2>/dev/null || true; rm -f "$windows_log"' EXIT
ctest --preset sanitize -j "$jobs"
tools/fuzz.sh 20
status=0
wait "$windows" || status=$?
cat "$windows_log"
[ "$status" -eq 0 ] || { echo "the Windows tests failed" >&2; exit "$status"; }
