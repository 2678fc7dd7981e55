#!/usr/bin/env bash
# Installs the Debian package built by tools/test-package.sh into a minimal Debian system of its
# own (debootstrap's minbase, no recommended packages) and checks it there: every library the
# program needs arrives, the program starts, and the fonts its controls ask for resolve to faces
# of their kind: a proportional one for the desktop's default, a condensed one for "Arial Narrow".
# A minimal system has no desktop to set a default font, and fontconfig answered "sans-serif"
# with Liberation Mono there. Then a class list given on the command line opens and "Export Excel"
# writes a workbook that reads back, and the installed metainfo passes this release's AppStream.
# Usage: test-minimal-system.sh [suite [base]], bookworm by default; base is a minimal system of
# that release already made (tools/minimal-system.sh), which stays as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/minimal-system.sh
suite="${1:-bookworm}"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)"
package="build/riegenlos_${version}_amd64.deb"
new_folder
log="$folder/log"
open_system_of "$suite" "${2:-}"
cp "$package" "$root/tmp/"
in_system apt-get update -q >>"$log" 2>&1
in_system apt-get install -y -q --no-install-recommends "/tmp/$(basename "$package")" >>"$log" 2>&1
missing="$(in_system ldd /usr/bin/riegenlos | grep 'not found' || true)"
[ -z "$missing" ] || { echo "libraries missing on a minimal $suite:" >&2; echo "$missing" >&2; exit 1; }
# Started without a display, the program must still be running when it is stopped.
status=0
in_system env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp timeout 5 riegenlos >/dev/null 2>&1 ||
  status=$?
[ "$status" -eq 124 ] || { echo "riegenlos ended with $status on a minimal $suite" >&2; exit 1; }
# A class list given on the command line opens: the window the program keeps then holds its names.
printf '1,Jörg Weiß\r\n2,Zoë\r\n' >"$root/tmp/7b.liste"
status=0
in_system env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp XDG_STATE_HOME=/tmp/state \
  timeout 5 riegenlos /tmp/7b.liste >/dev/null 2>&1 || status=$?
[ "$status" -eq 124 ] || { echo "riegenlos ended with $status on a minimal $suite" >&2; exit 1; }
grep -q 'Jörg Weiß' "$root/tmp/state/riegenlos/letzter-stand.txt" ||
  { echo "the class list given on the command line did not open on a minimal $suite" >&2; exit 1; }
# "Export Excel" with this release's libxlsxwriter, read back cell by cell (openpyxl), through the
# export test of the build (it needs the German locale).
in_system apt-get install -y -q --no-install-recommends python3-openpyxl locales >>"$log" 2>&1
echo 'de_DE.UTF-8 UTF-8' >"$root/etc/locale.gen"
in_system locale-gen >>"$log" 2>&1
cp build/tests/core_and_system_tests "$root/tmp/"
in_system /tmp/core_and_system_tests --gtest_brief=1 \
  --gtest_filter=SpreadsheetServerTest.TheExportBecomesAnXlsxThatOpensAfterTheHandler >>"$log" 2>&1
in_system apt-get install -y -q --no-install-recommends appstream >>"$log" 2>&1
in_system appstreamcli validate --no-net /usr/share/metainfo/de.riegenlos.Riegenlos.metainfo.xml \
  >>"$log" 2>&1
xlsxwriter="$(basename "$(in_system sh -c 'ls /usr/lib/x86_64-linux-gnu/libxlsxwriter.so.*')")"
for family in sans-serif "Sans Serif"; do
  [ "$(in_system fc-match -f '%{spacing}' "$family")" != 100 ] ||
    { echo "\"$family\" is a monospaced face on a minimal $suite" >&2; exit 1; }
done
in_system fc-match -f '%{family}\n' "Arial Narrow" | grep -q Narrow ||
  { echo "no condensed face for \"Arial Narrow\" on a minimal $suite" >&2; exit 1; }
appstream="$(in_system appstreamcli --version | sed -n 's/^AppStream version: //p')"
echo "package checked on a minimal $suite ($xlsxwriter, AppStream $appstream, ${SECONDS} s): $package"
