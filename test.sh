#!/usr/bin/env bash
# Builds Riegenlos and runs every test; exits non-zero on any failure, unformatted code included.
# The Debian package is built and checked too (tools/test-package.sh).
# Then the same suites under AddressSanitizer and UndefinedBehaviorSanitizer, and a minute of
# fuzzing (tools/sanitize.sh), and the Windows build's tests under Wine (tools/test-windows.sh).
set -euo pipefail
cd "$(dirname "$0")"
tools/build.sh
tools/check-format.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
tools/test-package.sh
tools/sanitize.sh
tools/test-windows.sh
