#!/usr/bin/env bash
# Fails when a source includes across a wall of docs/ARCHITECTURE.md: the component model
# (platform/) includes only itself; a front end or system layer only the component model, itself
# and, for Win32, the Windows system layer; the handlers no front end or system layer.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
# check FOLDER ALLOWED: every project include of FOLDER's own files matches the pattern ALLOWED.
check() {
  local folder="$1" allowed="$2" file line
  while IFS= read -r file; do
    while IFS= read -r line; do
      echo "$file includes $line across a wall" >&2
      status=1
    done < <(grep -oE '^#include "[^"]+"' "$file" | sed -E 's/^#include "(.*)"$/\1/' |
      grep -E '^(app|class_list|draw|export|platform|programs)/' | grep -vE "$allowed" || true)
  done < <(git ls-files "$folder/*.h" "$folder/*.cpp" | grep -E "^$folder/[^/]+$")
}
core='^platform/[a-z_]+\.h$'
check platform "$core"
check platform/qt "$core|^platform/qt/"
check platform/linux "$core|^platform/linux/"
check platform/windows "$core|^platform/windows/"
check platform/win32 "$core|^platform/win32/|^platform/windows/"
check platform/web "$core|^platform/web/"
for handlers in app class_list draw export; do
  check "$handlers" "^(app|class_list|draw|export)/|$core"
done
[ "$status" -eq 0 ] && echo "every include keeps to its walls"
exit "$status"
