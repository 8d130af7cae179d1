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

# From the menu to the pistol's game screen, then shots until killed; each shot is echoed once
# its coin has been stored.
{
  echo "advance 0.5"
  echo "tap /Canvas/Menu/Play"
  echo "advance 0.5"
  echo "tap /Canvas/Choose/Pages/Page0/Item0"
  echo "advance 0.5"
  echo "tap 1156 660"
  echo "advance 0.5"
  for _ in $(seq 1 4000); do
    echo "tap /Canvas/Game/Fire"
    echo "advance 0.1"
    echo "echo pref coin"
  done
} > "$script"
# The privacy consent a first start asks for, given once, so every run starts on the menu.
printf 'advance 0.5\ntap /Canvas/Fade/Landscape/Ok\nadvance 0.5\nexpect scene main\n' > "$work/consent.script"
"$program" --headless --data-dir "$data" --script "$work/consent.script" > /dev/null 2>&1

# Opens the store as the program's next start would see it: whole, and the coin count.
check_store() {
  python3 - "$data/preferences.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
row = db.execute("SELECT type, value FROM preferences WHERE key = 'coin'").fetchone()
print(verdict, row[1] if row and row[0] == 0 else -1)
PY
}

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
  read -r verdict stored < <(check_store)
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
