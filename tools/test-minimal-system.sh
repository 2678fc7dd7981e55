#!/usr/bin/env bash
# Installs the Debian package built by tools/test-package.sh into a minimal Debian system of its
# own (debootstrap's minbase, no recommended packages) and checks it there: every library the
# program needs arrives, the program starts, and the fonts its controls ask for resolve to faces
# of their kind: a proportional one for the desktop's default, a condensed one for "Arial Narrow".
# A minimal system has no desktop to set a default font, and fontconfig answered "sans-serif"
# with Liberation Mono there. Needs root and Debian's package servers.
# Usage: test-minimal-system.sh [suite], bookworm by default.
set -euo pipefail
cd "$(dirname "$0")/.."
suite="${1:-bookworm}"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)"
package="build/riegenlos_${version}_amd64.deb"
root="$(mktemp -d)"
log="$(mktemp)"
trap 'umount "$root/proc" 2>/dev/null || true; rm -rf "$root" "$log"' EXIT
trap 'cat "$log" >&2' ERR
chmod 755 "$root"  # apt's own user reads its downloads in there
debootstrap --variant=minbase "$suite" "$root" http://deb.debian.org/debian >"$log" 2>&1
mount -t proc proc "$root/proc"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$package" "$root/tmp/"
in_system() {
  chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    DEBIAN_FRONTEND=noninteractive "$@"
}
in_system apt-get update -q >>"$log" 2>&1
in_system apt-get install -y -q --no-install-recommends "/tmp/$(basename "$package")" >>"$log" 2>&1
missing="$(in_system ldd /usr/bin/riegenlos | grep 'not found' || true)"
[ -z "$missing" ] || { echo "libraries missing on a minimal $suite:" >&2; echo "$missing" >&2; exit 1; }
# Started without a display, the program must still be running when it is stopped.
status=0
in_system env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp timeout 5 riegenlos >/dev/null 2>&1 ||
  status=$?
[ "$status" -eq 124 ] || { echo "riegenlos ended with $status on a minimal $suite" >&2; exit 1; }
for family in sans-serif "Sans Serif"; do
  [ "$(in_system fc-match -f '%{spacing}' "$family")" != 100 ] ||
    { echo "\"$family\" is a monospaced face on a minimal $suite" >&2; exit 1; }
done
in_system fc-match -f '%{family}\n' "Arial Narrow" | grep -q Narrow ||
  { echo "no condensed face for \"Arial Narrow\" on a minimal $suite" >&2; exit 1; }
echo "package checked on a minimal $suite: $package"
