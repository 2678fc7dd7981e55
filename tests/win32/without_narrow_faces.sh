#!/bin/sh
# Runs Win32 tests at the DPIs given with this system's fonts less every narrow face, as on a PC
# without Office. Wine reads the font folders fontconfig names but not its filters: the fonts it
# may use are linked into a folder of their own.
# Usage: without_narrow_faces.sh <tools/wine-run.sh> <tests.exe> <gtest filter> <dpi>...
here="$(dirname "$0")"
fonts="$(mktemp -d)"
trap 'rm -rf "$fonts"' EXIT
mkdir "$fonts/faces"
fc-list --format '%{file}\n' | grep -vi narrow | while IFS= read -r file; do
  ln -s "$file" "$fonts/faces/$(printf '%s' "$file" | tr / _)"
done
cat >"$fonts/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$fonts/faces</dir>
  <cachedir>$fonts/cache</cachedir>
</fontconfig>
CONF
FONTCONFIG_FILE="$fonts/fonts.conf" "$here/at_dpi.sh" "$@"
