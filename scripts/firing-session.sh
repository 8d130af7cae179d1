# shellcheck shell=bash
# What the crash and full-disk tests share, sourced by both: a data folder past its first start,
# a script that fires the pistol on it, and a look at the store it leaves.

# Gives the privacy consent a first start asks for, once, so every later run starts on the menu.
#   give_consent PROGRAM DATA_FOLDER WORK_FOLDER
give_consent() {
  printf 'advance 0.5\ntap /Canvas/Fade/Landscape/Ok\nadvance 0.5\nexpect scene main\n' \
    > "$3/consent.script"
  "$1" --headless --data-dir "$2" --script "$3/consent.script" > /dev/null 2>&1
}

# Writes a script from the menu to the pistol's game screen (closing the interstitial that comes
# with it), then SHOTS shots, each echoed once its coin has been stored.
#   write_firing_script FILE SHOTS
write_firing_script() {
  {
    echo "advance 0.5"
    echo "tap /Canvas/Menu/Play"
    echo "advance 0.5"
    echo "tap /Canvas/Choose/Pages/Page0/Item0"
    echo "advance 0.5"
    echo "tap ad:close"
    echo "advance 0.5"
    echo "expect active /Canvas/Game true"
    for _ in $(seq 1 "$2"); do
      echo "tap /Canvas/Game/Fire"
      echo "advance 0.1"
      echo "echo pref coin"
    done
  } > "$1"
}

# Opens the store file as the program's next start would see it and prints SQLite's integrity
# verdict and the stored coin count (-1 when there is none).
#   read_store FILE
read_store() {
  python3 - "$1" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
row = db.execute("SELECT type, value FROM preferences WHERE key = 'coin'").fetchone()
print(verdict, row[1] if row and row[0] == 0 else -1)
PY
}
