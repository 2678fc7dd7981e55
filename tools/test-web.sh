#!/usr/bin/env bash
# The page for browsers: built into build-web/ (cmake --preset web) and its tests run in Debian's
# Chromium through playwright-core, at the version tests/web/package-lock.json pins.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset web
cmake --build --preset web -j "$(nproc)"
[ -d tests/web/node_modules/playwright-core ] ||
  npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
# A test that waits for what never comes fails after two minutes instead of holding the run.
node --test --test-timeout=120000 tests/web/page_test.js
