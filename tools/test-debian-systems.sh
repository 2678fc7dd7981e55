#!/usr/bin/env bash
# The Debian releases teachers' machines run, each in a minimal system of its own: the package
# installed without recommendations on Debian 12 and 13 (tools/test-minimal-system.sh), and on
# Debian 13 a new developer's ./run.sh and the Linux tests (tools/test-fresh-debian.sh), both in
# copies of one Debian 13 made once. The package checks mostly wait for the package servers and
# run beside the build.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/minimal-system.sh
# A package built on Debian 13 asks for its newer libraries: it installs on Debian 12 only when
# built there (as the released package is). Testing has no VERSION_ID.
host="$(. /etc/os-release && echo "${VERSION_ID:-99}")"
bookworm=""
if [ "${host%%.*}" -le 12 ]; then
  tools/test-minimal-system.sh bookworm &
  bookworm=$!
fi
new_folder
trixie="$folder"
make_system trixie "$trixie" >"$trixie.log" 2>&1 || { cat "$trixie.log" >&2; exit 1; }
rm -f "$trixie.log"
tools/test-minimal-system.sh trixie "$trixie" &
package=$!
tools/test-fresh-debian.sh trixie "$trixie"
wait "$package"
[ -z "$bookworm" ] || wait "$bookworm"
