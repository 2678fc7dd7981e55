#!/usr/bin/env bash
# Builds Riegenlos and runs every test; exits non-zero on any failure, unformatted code included.
# Stages over the presets of CMakePresets.json: the Linux build and its tests, the Debian package
# on a minimal Debian 12 and 13, the README's set-up and the Linux tests on a fresh Debian 13, the
# Windows build, the test suites under AddressSanitizer and UndefinedBehaviorSanitizer with a
# minute of fuzzing, the Windows build's tests under Wine, and the page for browsers with its tests
# in Chromium.
set -euo pipefail
cd "$(dirname "$0")"
jobs="$(nproc)"
# Each stage says when it is done: where the time of a run goes.
stage() { echo "--- $1: done after $SECONDS s"; }
# Stages that mostly wait (for Debian's package servers, for Wine and the X server) run beside the
# others, each in a process group of its own with its output kept; beside_end shows it and fails
# with it.
beside_pids=() beside_logs=()
trap 'for pid in "${beside_pids[@]}"; do kill -- -"$pid" 2>/dev/null || true; done
rm -f "${beside_logs[@]}"' EXIT
beside() {
  beside_logs+=("$(mktemp)")
  setsid "$@" >"${beside_logs[-1]}" 2>&1 &
  beside_pids+=($!)
}
beside_end() {
  local index="$1" what="$2" status=0
  wait "${beside_pids[$index]}" || status=$?
  cat "${beside_logs[$index]}"
  [ "$status" -eq 0 ] || { echo "$what failed" >&2; exit "$status"; }
  stage "$what"
}

tools/install-deps.sh linux windows web
stage "the packages"

cmake --preset default
cmake --build --preset default -j "$jobs"
tools/check-format.sh
tools/check-walls.sh
ctest --preset default -j "$jobs"
# The core and service tests once more in one process, in a random order: a test that leans on
# what another left behind fails. GIO keeps the desktop's applications it saw first for the whole
# process, so the tests that set up a desktop of their own run only one per process, as above.
# The seed is a new one each run, and said, so that an order that fails can be run again; then
# seed 3, whose order caught an export test's application outliving its test.
for seed in "$(( $(date +%s) % 99999 + 1 ))" 3; do
  echo "The core and service tests in a random order: --gtest_random_seed=$seed"
  QT_QPA_PLATFORM=offscreen build/tests/core_and_system_tests --gtest_shuffle \
    --gtest_random_seed="$seed" --gtest_brief=1 \
    --gtest_filter='-SpreadsheetServerTest.*:LinuxTextEditorTest.WithoutTheSettingTheDesktopsDefaultForPlainTextShowsTheFile'
done
tools/test-package.sh
stage "the Linux build, its tests and its package"
beside tools/test-debian-systems.sh

cmake --preset windows
cmake --build --preset windows -j "$jobs"
cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
stage "the Windows and the sanitizer builds"

beside tools/test-windows.sh
ctest --preset sanitize -j "$jobs"
tools/fuzz.sh 20
stage "the sanitizer tests and the fuzzing"
tools/test-web.sh
stage "the page for browsers and its tests in Chromium"
beside_end 0 "the Debian systems"
beside_end 1 "the Windows tests"
