#!/bin/sh
# Runs Win32 tests under Wine with its log of exceptions in window procedures on, and fails on
# any: Wine logs such a fault and goes on, Windows may end the program with it.
# Usage: watch_faults.sh <tools/wine-run.sh> <tests.exe> <gtest filter>
log="$(mktemp)"
status=0
WINEDEBUG=err+seh "$1" "$2" --gtest_filter="$3" 2>"$log" || status=$?
if grep ':err:seh:' "$log" >&2; then
  echo "exceptions in window procedures (above)" >&2
  status=1
fi
rm -f "$log"
exit "$status"
