#!/usr/bin/env bash
# Builds the Debian package into build/ and checks it as the archive's tools would: its files
# (unpacked with dpkg -x into a scratch folder), the desktop entry, the AppStream metadata and
# lintian, which must report no errors.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build -j "$(nproc)" --target riegenlos riegenlos_icon riegenlos_compressed
rm -f build/riegenlos_*.deb
(cd build && cpack -G DEB >/dev/null)
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)"
package="build/riegenlos_${version}_amd64.deb"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
dpkg -x "$package" "$scratch"
for file in \
  usr/bin/riegenlos \
  usr/share/applications/riegenlos.desktop \
  usr/share/metainfo/de.riegenlos.Riegenlos.metainfo.xml \
  usr/share/mime/packages/riegenlos-liste.xml \
  usr/share/riegenlos/riegenlos.html \
  usr/share/icons/hicolor/32x32/apps/riegenlos.png \
  usr/share/icons/hicolor/scalable/apps/riegenlos.svg \
  usr/share/man/man1/riegenlos.1.gz \
  usr/share/man/de/man1/riegenlos.1.gz \
  usr/share/doc/riegenlos/copyright \
  usr/share/doc/riegenlos/changelog.gz; do
  [ -f "$scratch/$file" ] || { echo "missing in the package: $file" >&2; exit 1; }
done
file "$scratch/usr/share/icons/hicolor/32x32/apps/riegenlos.png" | grep -q '32 x 32' ||
  { echo "the bitmap icon is not 32 x 32" >&2; exit 1; }
depends="$(dpkg-deb -f "$package" Depends)"
for library in 'libglib2.0-0t64 | libglib2.0-0' 'libxlsxwriter8 | libxlsxwriter6 | libxlsxwriter4'; do
  grep -q "$library" <<<"$depends" ||
    { echo "the package does not depend on $library, which it opens at first use" >&2; exit 1; }
done
grep -q 'qt6-translations-l10n' <<<"$depends" ||
  { echo "the package does not depend on the German Qt translations" >&2; exit 1; }
grep -q 'fonts-liberation-sans-narrow | fonts-liberation (<< 1:2) | fonts-urw-base35' <<<"$depends" ||
  { echo "the package does not depend on a condensed font" >&2; exit 1; }
[ "$(dpkg-deb -f "$package" Recommends)" = "xdg-utils, cups-client" ] ||
  { echo "the package does not recommend the outputs' helpers" >&2; exit 1; }
# The changelog is the package's history: its newest entry must be this version.
[ "$(dpkg-parsechangelog -l packaging/changelog -S Version)" = "$version" ] ||
  { echo "packaging/changelog has no entry for $version" >&2; exit 1; }
grep -q '<sub-class-of type="text/plain"/>' "$scratch/usr/share/mime/packages/riegenlos-liste.xml" ||
  { echo "the .liste type is no sub-class of text/plain: no text editor is offered" >&2; exit 1; }
grep -q 'Riegenlos teilt eine Klasse' <<<"$(dpkg-deb -f "$package" Description)" ||
  { echo "the package description has no German line" >&2; exit 1; }
desktop-file-validate "$scratch/usr/share/applications/riegenlos.desktop"
appstreamcli validate --no-net "$scratch/usr/share/metainfo/de.riegenlos.Riegenlos.metainfo.xml"
lintian --fail-on error "$package"
echo "package checked: $package"
