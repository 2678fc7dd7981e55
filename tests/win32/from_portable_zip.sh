#!/bin/sh
# Runs Win32 tests on the portable copy, unpacked into a fresh folder as a teacher unpacks it onto
# a stick; the tests find it in RIEGENLOS_PORTABLE. In a Wine prefix of their own, whose documents
# are no one's (in_own_prefix.sh): a copy that saved its list there would not touch a real one.
# Usage: from_portable_zip.sh <tools/wine-run.sh> <tests.exe> <filter> <Riegenlos-portable.zip>
#          <cmake>
wine_run="$1" tests="$2" filter="$3" zip="$4" cmake="$5"
stick="$(mktemp -d)"
trap 'rm -rf "$stick"' EXIT
mkdir "$stick/USB Stick"
(cd "$stick/USB Stick" && "$cmake" -E tar xf "$zip") || exit 1
RIEGENLOS_PORTABLE="$stick/USB Stick/Riegenlos" \
  "$(dirname "$0")/in_own_prefix.sh" "$wine_run" "$tests" "$filter"
