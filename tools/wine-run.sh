#!/usr/bin/env bash
# Runs a Windows program under Wine, for ctest and by hand: tools/wine-run.sh program.exe args…
# Without a program it only makes the prefix ready.
# Uses the prefix in WINEPREFIX when one is set (tools/test-windows.sh makes a fresh one per run),
# else a fresh prefix of its own that it removes afterwards.
set -uo pipefail
# Wine's log stays off unless WINEDEBUG asks for a part of it.
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko downloads, and no menu entries written into the host's home.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
own=""
if [ -z "${WINEPREFIX:-}" ]; then
  own="$(mktemp -d)"
  export WINEPREFIX="$own"
fi
# Wine's helper processes (wineserver, services, explorer) outlive the program: started here with
# their output elsewhere, none of them holds the program's output open after it has ended.
# wineserver -p answers 2 when the prefix's server runs already, and 1 without the prefix's folder.
# Its windows are not handed to a window manager: the tests' displays have none, and Wine would
# wait up to 2 s for one to withdraw each window destroyed. The setting is read when the prefix's
# programs start, so they start anew once it is set.
# The server outlives the prefix's last program by 30 s, or as long as WINE_SERVER_PERSISTENCE
# says (empty: until it is ended, as tools/test-windows.sh keeps its lanes' servers).
persistence="-p${WINE_SERVER_PERSISTENCE-30}"
mkdir -p "$WINEPREFIX"  # wineserver starts only in a folder that is there
if wineserver "$persistence" </dev/null >/dev/null 2>&1; then
  wine wineboot -i </dev/null >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null \
    >/dev/null 2>&1
  wineserver -k
  wineserver -w
  wineserver "$persistence" </dev/null >/dev/null 2>&1
  wine wineboot </dev/null >/dev/null 2>&1
fi
status=0
[ $# -eq 0 ] || wine "$@" || status=$?
if [ -n "$own" ]; then
  wineserver -k
  rm -rf "$own"
fi
exit "$status"
