#!/usr/bin/env bash
# Builds Riegenlos and starts it; arguments go to the program (e.g. a .liste file). Installs only
# what building and starting it needs; ./test.sh adds what the tests need.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/tools/install-deps.sh" program >&2
# The default preset without the tests, unless ./test.sh configured build/ already.
[ -f "$here/build/CMakeCache.txt" ] ||
  (cd "$here" && cmake --preset default -DRIEGENLOS_TESTS=OFF) >&2
cmake --build "$here/build" -j "$(nproc)" --target riegenlos >&2
exec "$here/build/riegenlos" "$@"
