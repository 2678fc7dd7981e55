#!/usr/bin/env bash
# Runs each fuzz target of the sanitizer build (the "sanitize" preset) for the given number of
# seconds (default 600) from its seed corpus in fuzz/corpus/. New inputs go to a scratch folder; an input that fails is kept in
# build-sanitize/ as crash-*, leak-* or timeout-*, and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
targets=(split_line table_text draw pasted_text)
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for target in "${targets[@]}"; do
  scratch="$(mktemp -d)"
  echo "fuzz_$target: $seconds s"
  status=0
  build-sanitize/fuzz/fuzz_"$target" -max_total_time="$seconds" -print_final_stats=1 \
    -max_len=16384 -rss_limit_mb=4096 -artifact_prefix=build-sanitize/ "$scratch" fuzz/corpus/"$target" \
    >"$scratch.log" 2>&1 || status=$?
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' \
    "$scratch.log" || true
  [ "$status" -eq 0 ] || tail -n 60 "$scratch.log" >&2
  rm -rf "$scratch" "$scratch.log"
  [ "$status" -eq 0 ] || { echo "fuzz_$target failed" >&2; exit 1; }
done
