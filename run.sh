#!/usr/bin/env bash
# Builds Riegenlos and starts it; arguments go to the program (e.g. a .liste file). Installs only
# what building and starting it needs; ./test.sh adds what the tests need.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/tools/install-deps.sh" program >&2
# The default preset without the tests, unless ./test.sh configured build/ already. A configure
# that stopped leaves a cache but no build system: CMake writes TargetDirectories.txt only once it
# has generated one.
[ -f "$here/build/CMakeFiles/TargetDirectories.txt" ] ||
  (cd "$here" && cmake --preset default -DRIEGENLOS_TESTS=OFF) >&2
cmake --build "$here/build" -j "$(nproc)" --target riegenlos >&2
exec "$here/build/riegenlos" "$@"
