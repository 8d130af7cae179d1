#!/usr/bin/env bash
# The store on a disk that fills up, on the real program: the program fires the pistol headless on
# a data folder in a small file system of its own (a 2 MiB tmpfs, so this needs root), printing the
# coin count after every shot. Once it has fired SHOTS_BEFORE shots the disk is filled to the last
# byte, and freed again after SHOTS_FULL more. Checked at the end: the program ran on throughout,
# its error output has one line for each run of refused writes and one for its end, and the store
# is whole and holds the last count printed (the newest value, stored once writing worked again).
# Then one more run starts on the disk full to the last byte: the store is read, left as it is,
# and the run goes on.
# Prints the figures; exits 1 if a check failed.
#   scripts/full-disk-test.sh [PROGRAM]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/default/apps/zarvolt/zarvolt}
shots_before=${SHOTS_BEFORE:-100}
shots_full=${SHOTS_FULL:-300}
if [ "$(id -u)" -ne 0 ]; then
  echo "full-disk-test: mounting a small file system needs root" >&2
  exit 2
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/zarvolt-full-disk-XXXXXX")
disk=$work/disk
mkdir -p "$disk"
mount -t tmpfs -o size=2m tmpfs "$disk"
trap 'umount "$disk" 2>/dev/null || umount -l "$disk"; rm -rf "$work"' EXIT
data=$disk/data
script=$work/fire.script

# shellcheck source=scripts/firing-session.sh
source "$root/scripts/firing-session.sh"
write_firing_script "$script" 3000
give_consent "$program" "$data" "$work"

shots() {
  local count
  count=$(grep -cE '^[0-9]+$' "$work/echo" 2>/dev/null || true)
  echo "${count:-0}"
}
wait_for_shots() {
  while [ "$(shots)" -lt "$1" ] && kill -0 "$pid" 2>/dev/null; do sleep 0.01; done
}

"$program" --headless --data-dir "$data" --script "$script" > "$work/echo" 2> "$work/err" &
pid=$!
wait_for_shots "$shots_before"
# Everything the disk has left, to the last block.
dd if=/dev/zero of="$disk/filler" bs=4k 2> /dev/null || true
full_at=$(shots)
wait_for_shots "$((full_at + shots_full))"
rm -f "$disk/filler"
freed_at=$(shots)
wait "$pid" && status=0 || status=$?

last=$(grep -E '^[0-9]+$' "$work/echo" | tail -n 1)
read -r verdict stored < <(read_store "$data/preferences.db")
refused=$(grep -c 'Preferences: could not write' "$work/err" || true)
recovered=$(grep -c 'Preferences: writing to .* works again' "$work/err" || true)
printf 'full disk test: %d shots, disk full from shot %d to %d; exit %d; %d refusal line(s), %d recovery line(s); last printed %s, stored %s, integrity %s\n' \
  "$(shots)" "$full_at" "$freed_at" "$status" "$refused" "$recovered" "$last" "$stored" "$verdict"
grep -E 'Preferences: (could not write|writing to)' "$work/err" || true

# A start on a disk already full: the store cannot be opened for writing, which says nothing of
# the file, so it is read and left as it is (never moved aside as damaged) and the run goes on.
write_firing_script "$script" 20
dd if=/dev/zero of="$disk/filler" bs=4k 2> /dev/null || true
"$program" --headless --data-dir "$data" --script "$script" > "$work/echo" 2> "$work/err" &&
  full_start_status=0 || full_start_status=$?
rm -f "$disk/filler"
read -r full_start_verdict full_start_stored < <(read_store "$data/preferences.db")
moved_aside=$(find "$data" -name '*.broken*' | wc -l)
printf 'full from the start: exit %d; %d file(s) moved aside; stored %s, integrity %s\n' \
  "$full_start_status" "$moved_aside" "$full_start_stored" "$full_start_verdict"
grep -E 'Preferences: ' "$work/err" || true

[ "$status" -eq 0 ] && [ "$recovered" -eq "$refused" ] &&
  [ "$stored" = "$last" ] &&
  [ "$verdict" = "ok" ] &&
  [ "$full_start_status" -eq 0 ] && [ "$moved_aside" -eq 0 ] &&
  [ "$full_start_stored" = "$stored" ] && [ "$full_start_verdict" = "ok" ]
