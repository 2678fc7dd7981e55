#!/usr/bin/env bash
# Runs the tests of the Windows build (build-windows/, the "windows" preset) under Wine, in fresh
# Wine prefixes that are removed afterwards, on private X displays. Build first:
#   cmake --preset windows && cmake --build --preset windows
# Arguments go to ctest (-R Board: only those tests).
set -euo pipefail
trap 'echo "tools/test-windows.sh stopped at line $LINENO" >&2' ERR
cd "$(dirname "$0")/.."

# The window tests drive a display's keyboard and mouse: each runs in a lane of its own, a display
# with a Wine prefix, and the lanes run side by side (ctest's resource "lanes",
# tests/win32/in_lane.sh). The other tests share one prefix on a display of its own.
lanes="$(nproc)"
lanes="$(( lanes < 2 ? 2 : lanes > 8 ? 8 : lanes ))"
RIEGENLOS_LANES="$(mktemp -d)"
WINEPREFIX="$RIEGENLOS_LANES/shared"
export RIEGENLOS_LANES WINEPREFIX
# Wine makes Unix file names in the locale's character set: in the C locale of a bare root shell
# it cannot make "Jörg.liste", and the tests of such names fail.
export LC_ALL=C.UTF-8
servers=()
end() {
  for prefix in "$RIEGENLOS_LANES"/*/prefix "$WINEPREFIX"; do
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  done
  [ ${#servers[@]} -eq 0 ] || kill "${servers[@]}" 2>/dev/null || true
  rm -rf "$RIEGENLOS_LANES"
}
trap end EXIT

# A display large enough for the window at 200 % display scaling; its number into a file.
display() {
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 2400x1600x24 3>"$1" 2>/dev/null &
  servers+=($!)
}
display "$RIEGENLOS_LANES/display"
lanes_json='{"version": {"major": 1, "minor": 0}, "local": [{"lanes": ['
for ((lane = 0; lane < lanes; ++lane)); do
  mkdir "$RIEGENLOS_LANES/$lane"
  display "$RIEGENLOS_LANES/$lane/display"
  lanes_json+="$([ "$lane" -eq 0 ] || echo ,){\"id\": \"$lane\", \"slots\": 1}"
done
echo "$lanes_json]}]}" >"$RIEGENLOS_LANES/lanes.json"
for file in "$RIEGENLOS_LANES"/display "$RIEGENLOS_LANES"/*/display; do
  for ((tenths = 0; tenths < 300; ++tenths)); do [ -s "$file" ] && break; sleep 0.1; done
  [ -s "$file" ] || { echo "Xvfb did not start within 30 s" >&2; exit 1; }
  echo ":$(head -n1 "$file")" >"$file"
done

# The prefixes, made side by side. Their servers stay up until the end: a lane idle while the
# other tests run would otherwise be made anew by its next test (wine-run.sh ends an idle server
# after 30 s), beside busy processors.
export WINE_SERVER_PERSISTENCE=""
makers=()
for ((lane = 0; lane < lanes; ++lane)); do
  DISPLAY="$(cat "$RIEGENLOS_LANES/$lane/display")" WINEPREFIX="$RIEGENLOS_LANES/$lane/prefix" \
    tools/wine-run.sh &
  makers+=($!)
done
export DISPLAY
DISPLAY="$(cat "$RIEGENLOS_LANES/display")"
tools/wine-run.sh
for maker in "${makers[@]}"; do wait "$maker"; done
unset WINE_SERVER_PERSISTENCE  # the tests' own prefixes end as usual

ctest --preset windows -j "$lanes" --resource-spec-file "$RIEGENLOS_LANES/lanes.json" "$@"
