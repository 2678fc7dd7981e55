# Sourced by the scripts that test in a minimal Debian system of their own (debootstrap's minbase,
# no recommended packages). Needs root and Debian's package servers: without them they fail, they
# do not skip. Every folder made here is gone, with its mounts, when the script ends; a script
# that fails shows the end of its $log first.
made=()
trap 'status=$?
if [ "$status" -ne 0 ] && [ -s "${log:-}" ]; then tail -n 200 "$log" >&2; fi
for folder in "${made[@]}"; do
  end_processes "$folder"
  umount -R "$folder" 2>/dev/null || true
  rm -rf --one-file-system "$folder"
done' EXIT

# end_processes FOLDER: kills every process that runs in the system in FOLDER (a program started
# there, a server a test left behind): their mounts could not go.
end_processes() {
  local process
  for process in /proc/[0-9]*; do
    if [ "$(readlink "$process/root" 2>/dev/null)" = "$1" ]; then
      kill -9 "${process#/proc/}" 2>/dev/null || true
    fi
  done
}

# new_folder: a new empty folder, in $folder.
new_folder() {
  folder="$(mktemp -d)"
  made+=("$folder")
}

# debian_mirror: the Debian archive this machine's apt installs its release from.
debian_mirror() {
  local codename sources=() mirror
  codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  for file in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list{,.d/*.list}; do
    [ ! -f "$file" ] || sources+=("$file")
  done
  mirror="$(awk -v codename="$codename" '
    /^URIs:/ { uris = $2 }
    /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == codename) { print uris; exit } }
    /^deb / { sub(/\[[^]]*\] */, ""); if ($3 == codename) { print $2; exit } }
  ' "${sources[@]}" /dev/null)"
  [ -n "$mirror" ] || { echo "apt's sources name no archive for $codename" >&2; return 1; }
  echo "$mirror"
}

# make_system SUITE FOLDER: a fresh minimal system of that Debian release in FOLDER, from the
# archive this machine's apt uses; what debootstrap says goes to standard output.
make_system() {
  local mirror
  mirror="$(debian_mirror)"
  chmod 755 "$2"  # apt's own user reads its downloads in there
  debootstrap --variant=minbase "$1" "$2" "$mirror"
}

# open_system BASE: $root becomes a copy of the system BASE with what programs need mounted: its
# / a mount point of its own (a test that hides a library makes it private in a namespace of its
# own), /proc and /dev/shm.
open_system() {
  new_folder
  root="$folder"
  cp -a "$1/." "$root"
  mount --bind "$root" "$root"
  mount -t proc proc "$root/proc"
  mkdir -p "$root/dev/shm"
  mount -t tmpfs tmpfs "$root/dev/shm"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
}

# open_system_of SUITE [BASE]: open_system on BASE, a system of that release already made, or on
# one made now; what debootstrap says goes to $log.
open_system_of() {
  local base="${2:-}"
  if [ -z "$base" ]; then
    new_folder
    base="$folder"
    make_system "$1" "$base" >"$log" 2>&1
  fi
  open_system "$base"
}

# in_system COMMAND…: runs it in the system, as root, with nothing of this environment.
in_system() {
  chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    DEBIAN_FRONTEND=noninteractive "$@"
}
