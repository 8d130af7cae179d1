#!/usr/bin/env bash
# The store against SIGKILL, on the real program: ROUNDS times (default 1000) the program fires the
# pistol headless on one data folder, printing the stored coin count after every shot, and is
# killed with SIGKILL at a random moment. After each kill the store is opened and checked: the file
# is whole (SQLite's integrity check) and holds at least the count the program last printed, the
# last one it acknowledged. Prints the figures; exits 1 if any round lost or corrupted anything.
#   scripts/crash-test.sh [ROUNDS] [PROGRAM]
set -euo pipefail

rounds=${1:-1000}
root=$(cd "$(dirname "$0")/.." && pwd)
program=${2:-$root/build/default/apps/zarvolt/zarvolt}
if [ ! -x "$program" ]; then
  echo "crash-test: no program at $program; run make build first" >&2
  exit 2
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/zarvolt-crash-XXXXXX")
trap 'rm -rf "$work"' EXIT
data=$work/data
script=$work/fire.script

# shellcheck source=scripts/firing-session.sh
source "$root/scripts/firing-session.sh"
write_firing_script "$script" 4000
give_consent "$program" "$data" "$work"

acknowledged=0
losses=0
corruptions=0
killed_while_firing=0
seed=${SEED:-$RANDOM}
RANDOM=$seed
start=$(date +%s)
for round in $(seq 1 "$rounds"); do
  # Up to 2.5 s: mostly into the shots, some during the start-up.
  delay=$(awk "BEGIN { print $((RANDOM % 2500)) / 1000 }")
  "$program" --headless --data-dir "$data" --script "$script" > "$work/echo" 2> "$work/err" &
  pid=$!
  sleep "$delay"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # A line is whole once its newline is there.
  last=$(grep -E '^[0-9]+$' "$work/echo" | tail -n 1 || true)
  if [ -n "$last" ]; then
    killed_while_firing=$((killed_while_firing + 1))
    [ "$last" -gt "$acknowledged" ] && acknowledged=$last
  fi
  read -r verdict stored < <(read_store "$data/preferences.db")
  if [ "$verdict" != "ok" ]; then
    corruptions=$((corruptions + 1))
    echo "round $round: integrity check says $verdict" >&2
  elif [ "$stored" -lt "$acknowledged" ]; then
    losses=$((losses + 1))
    echo "round $round: stored $stored after $acknowledged was acknowledged" >&2
  fi
  [ "$stored" -gt "$acknowledged" ] && acknowledged=$stored
done
seconds=$(($(date +%s) - start))
asides=$(find "$data" -name 'preferences.db.broken-*' | wc -l)
printf 'crash test (seed %s): %d rounds in %d s, %d killed while firing, %d coins acknowledged, %d losses, %d corruptions, %d files moved aside\n' \
  "$seed" "$rounds" "$seconds" "$killed_while_firing" "$acknowledged" "$losses" "$corruptions" "$asides"
[ "$losses" -eq 0 ] && [ "$corruptions" -eq 0 ] && [ "$asides" -eq 0 ]
