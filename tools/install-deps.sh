#!/usr/bin/env bash
# Installs the Debian packages Riegenlos needs, for one or more sets in one go; a no-op when all
# are present.
#   linux      to build, run and test it on Linux (the default)
#   program    only to build and start the program (./run.sh)
#   windows    the Windows build, its installer, MSI package and portable copy, and its tests
#              under Wine on a private X display
#              (64-bit Wine only, none of Wine's recommendations)
#   web        the page for browsers (emscripten) and its tests in Chromium
set -euo pipefail
# The outputs use the desktop's openers (xdg-open, the text editor's fallback) and lp. Debian 13's
# libxlsxwriter-dev names minizip in its pkg-config file without depending on it.
program=(
  cmake g++ make pkg-config ccache
  qt6-base-dev qt6-svg-dev libgl-dev
  libxlsxwriter-dev libminizip-dev zlib1g-dev libglib2.0-dev
  fonts-liberation fonts-dejavu-core qt6-translations-l10n
  xdg-utils cups-client
)
# Debian 13 has the condensed Liberation face in a package of its own (testing has no VERSION_ID).
version_id="$(. /etc/os-release && echo "${VERSION_ID:-99}")"
[ "${version_id%%.*}" -lt 13 ] || program+=(fonts-liberation-sans-narrow)
# The packages of one set, and whether their recommendations come along.
set_packages() {
  case "$1" in
    program)
      packages=("${program[@]}")
      options=(--no-install-recommends)
      ;;
    windows)
      packages=(
        cmake ccache g++-mingw-w64-x86-64-posix googletest wine wine64
        librsvg2-bin imagemagick python3 nsis wixl xvfb xauth x11-xserver-utils fonts-liberation
        libxinerama1  # Wine sees two monitors only through it, and recommends it only
      )
      options=(--no-install-recommends)
      ;;
    web)
      packages=(
        cmake make emscripten binaryen node-acorn chromium fonts-liberation librsvg2-bin python3
        python3-openpyxl
      )
      [ "${version_id%%.*}" -lt 13 ] || packages+=(fonts-liberation-sans-narrow)
      command -v npm >/dev/null || packages+=(nodejs npm)
      options=(--no-install-recommends)
      ;;
    linux)
      packages=(
        "${program[@]}"
        libgtest-dev libgmock-dev libbenchmark-dev
        cups-daemon cups-client cups-filters python3-openpyxl python3-fonttools fontconfig
        lintian desktop-file-utils appstream dpkg-dev file debootstrap
        xvfb xauth x11-xserver-utils dbus-daemon at-spi2-core xclip
        clang-format git
        clang libclang-rt-dev
        locales
      )
      options=()
      german_locale=true  # the tests run the program in the locale teachers use, as well as in C
      ;;
    *)
      echo "unknown set: $1" >&2
      exit 2
      ;;
  esac
}

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
updated=false
german_locale=false
for set in "${@:-linux}"; do
  set_packages "$set"
  missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && continue
  echo "Installing: ${missing[*]}"
  $updated || "${sudo[@]}" apt-get update -q
  updated=true
  "${sudo[@]}" apt-get install -y -q -o DPkg::Lock::Timeout=600 "${options[@]}" "${missing[@]}"
done

if $german_locale && ! locale -a | grep -qx 'de_DE.utf8'; then
  echo "Making the locale de_DE.UTF-8"
  "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
