#!/usr/bin/env bash
# Builds Riegenlos and starts it; arguments go to the program (e.g. a .liste file).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/tools/build.sh" riegenlos >&2
exec "$here/build/riegenlos" "$@"
