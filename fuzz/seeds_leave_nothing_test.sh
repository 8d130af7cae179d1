#!/bin/sh
# A fuzz target replays every seed of its corpus (the inputs that once found a fault among them)
# and the asset files its list names, then fuzzes until libFuzzer's time limit ends the run, and
# leaves nothing in the temporary folder it was given.
#   fuzz/seeds_leave_nothing_test.sh BINARY SEEDS DICTIONARY SCRATCH ASSET_LIST ASSETS
set -eu
binary=$1
seeds=$2
dictionary=$3
scratch=$4
asset_list=$5
assets=$6
rm -rf "$scratch"
mkdir -p "$scratch/tmp" "$scratch/corpus"
export TMPDIR="$scratch/tmp"
asset_seeds=$(sh "$(dirname "$0")/asset_seeds.sh" "$asset_list" "$assets")
for file in $asset_seeds; do
  cp "$file" "$scratch/corpus/"
done

# shellcheck disable=SC2086 # asset paths hold no spaces, and each is a seed of its own
"$binary" -dict="$dictionary" "$seeds"/* $asset_seeds > "$scratch/seeds.log" 2>&1 ||
  { tail -n 40 "$scratch/seeds.log"; echo "a seed of $seeds failed"; exit 1; }
"$binary" -max_total_time=2 -timeout=30 -dict="$dictionary" "$scratch/corpus" "$seeds" \
  > "$scratch/timed.log" 2>&1 ||
  { tail -n 40 "$scratch/timed.log"; echo "the timed run failed"; exit 1; }
grep -q '^Done [0-9]* runs' "$scratch/timed.log" ||
  { tail -n 5 "$scratch/timed.log"; echo "the timed run did not end at its time"; exit 1; }

left=$(ls -A "$TMPDIR")
if [ -n "$left" ]; then
  echo "left in the temporary folder: $left"
  exit 1
fi
echo "replayed $(($(ls "$seeds" | wc -l) + $(echo $asset_seeds | wc -w))) seeds, fuzzed to the time limit, left nothing behind"
