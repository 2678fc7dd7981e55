#!/usr/bin/env bash
# Builds the test suites with AddressSanitizer and UndefinedBehaviorSanitizer (clang) into
# build-sanitize/, runs them (any report fails), then runs each fuzz target for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build-sanitize.sh core_tests qt_tests
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
QT_QPA_PLATFORM=offscreen ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"
tools/fuzz.sh 20
