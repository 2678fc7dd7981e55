#!/usr/bin/env bash
# A new developer on a fresh Debian (Debian 13 unless told another release): in a minimal system
# (tools/minimal-system.sh) with git, a copy of this checkout (its working tree, so that a change
# not yet committed is tested too), ./run.sh builds Riegenlos and starts it with a class list, and
# the README's test set-up builds the Linux part and passes its tests there: the compiler, Qt and
# libraries of that release. The Windows build and the sanitizers stay with ./test.sh on the host.
# Usage: test-fresh-debian.sh [suite [base]], trixie by default; base as for
# tools/test-minimal-system.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/minimal-system.sh
suite="${1:-trixie}"
new_folder
log="$folder/log"
open_system_of "$suite" "${2:-}"
# The compiler cache of this release's builds stays on the host between runs, so that a run after
# the first compiles only what changed; the README's commands run as they are.
cache="${XDG_CACHE_HOME:-$HOME/.cache}/riegenlos-ccache-$suite"
mkdir -p "$cache" "$root/root/.cache/ccache"
mount --bind "$cache" "$root/root/.cache/ccache"
in_system apt-get update -q >>"$log" 2>&1
in_system apt-get install -y -q --no-install-recommends git ca-certificates >>"$log" 2>&1
checkout=/root/riegenlos
mkdir -p "$root$checkout"
git ls-files -z --cached --others --exclude-standard |
  tar --null -T - --ignore-failed-read -cf - 2>/dev/null | tar -xf - -C "$root$checkout"
in_system sh -c "cd $checkout && git init -q && git add -A"  # the format check lists its files

# ./run.sh with a class list: built, started, and the list open in the window it keeps.
printf '1,Jörg Weiß\r\n' >"$root/tmp/7b.liste"
state="$root/tmp/state/riegenlos/letzter-stand.txt"
in_system env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp XDG_STATE_HOME=/tmp/state \
  sh -c "cd $checkout && exec ./run.sh /tmp/7b.liste" >>"$log" 2>&1 &
program=$!
until grep -qs 'Jörg Weiß' "$state"; do
  kill -0 "$program" 2>/dev/null ||
    { echo "./run.sh ended before Riegenlos showed the list on a fresh $suite" >&2; false; }
  sleep 1
done
end_processes "$root"
wait "$program" || true
echo "./run.sh built and started Riegenlos on a fresh $suite (${SECONDS} s)"

# The README's test command without the stages that stay on the host; its format check too, with
# this release's clang-format (the sources are written so that each release's agrees).
jobs="$(nproc)"
in_system sh -c "cd $checkout && tools/install-deps.sh linux && cmake --preset default &&
  cmake --build --preset default -j $jobs && tools/check-format.sh &&
  ctest --preset default -j $jobs" >>"$log" 2>&1
compiler="$(in_system g++ -dumpfullversion)"
qt="$(in_system dpkg-query -W -f='${Version}' qt6-base-dev)"
tests="$(sed -n 's/.* 0 tests failed out of \([0-9]*\)$/\1/p' "$log")"
echo "the Linux build and all its $tests tests passed on a fresh $suite (GCC $compiler, Qt $qt," \
  "${SECONDS} s)"
