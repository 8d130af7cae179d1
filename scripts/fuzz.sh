#!/usr/bin/env bash
# Runs every libFuzzer target (or the ones named) for SECONDS each, at low priority and at most
# FUZZ_JOBS (default 4) at a time, from its committed seed corpus (fuzz/corpus/<target>) and the
# asset files its list names (fuzz/<target>.assets, where there is one), with its dictionary
# (fuzz/<target>.dict).
# New inputs go to build/asan/fuzz-work/<target>, crashes to build/asan/fuzz-crashes/; the seeds
# stay as committed. Each run gets a temporary folder of its own, removed when it ends however it
# ends, so nothing is left in the system's temporary folder. Prints each target's figures and
# exits 1 if any target failed.
#   scripts/fuzz.sh SECONDS [TARGET...]
set -euo pipefail

if [ $# -lt 1 ] || ! [[ $1 =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh SECONDS [TARGET...]" >&2
  exit 2
fi
seconds=$1
shift
jobs=${FUZZ_JOBS:-4}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzz: FUZZ_JOBS must be a positive number, got '$jobs'" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/asan
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$root"/fuzz/*_fuzz.cpp; do
    name=$(basename "$source" .cpp)
    targets+=("${name%_fuzz}")
  done
fi

work=$build/fuzz-work
crashes=$build/fuzz-crashes
mkdir -p "$work" "$crashes"
for target in "${targets[@]}"; do
  if [ ! -x "$build/fuzz/${target}_fuzz" ]; then
    echo "fuzz: no $build/fuzz/${target}_fuzz; build the asan preset first (make fuzz builds it)" >&2
    exit 2
  fi
  if [ ! -d "$root/fuzz/corpus/$target" ]; then
    echo "fuzz: no seed corpus $root/fuzz/corpus/$target" >&2
    exit 2
  fi
done
export ZARVOLT_ASSETS=$root/assets
# A leak is a failure like a crash; a run ends at its time, not at its first slow input.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# One target's run; its exit status goes to $work/<target>.status.
fuzz_one() {
  local target=$1
  local temp
  temp=$(mktemp -d "$work/$target.tmp-XXXXXX")
  mkdir -p "$work/$target"
  local status=0
  local file
  for file in $(sh "$root/fuzz/asset_seeds.sh" "$root/fuzz/$target.assets" "$root/assets"); do
    cp "$file" "$work/$target/"
  done
  TMPDIR=$temp nice -n 10 "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=30 \
    -rss_limit_mb=2048 -print_final_stats=1 -dict="$root/fuzz/$target.dict" \
    -artifact_prefix="$crashes/$target-" \
    "$work/$target" "$root/fuzz/corpus/$target" > "$work/$target.log" 2>&1 || status=$?
  rm -rf "$temp"
  echo "$status" > "$work/$target.status"
}

for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
  rm -f "$work/$target.status"
  fuzz_one "$target" &
done
wait

failed=0
for target in "${targets[@]}"; do
  if [ "$(cat "$work/$target.status" 2>/dev/null)" = 0 ]; then
    verdict=clean
  else
    verdict=FAILED
    failed=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$target.log" | grep -o '[0-9]*$' || true)
  speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$work/$target.log" | grep -o '[0-9]*$' || true)
  took=$(grep -o '^Done [0-9]* runs in [0-9]*' "$work/$target.log" | grep -o '[0-9]*$' || true)
  coverage=$(grep -o 'cov: [0-9]*' "$work/$target.log" | tail -1 | grep -o '[0-9]*' || true)
  corpus=$(find "$work/$target" -type f | wc -l)
  printf 'fuzz %-17s %s: %s s, %s runs (%s/s), coverage %s, corpus %s (log %s)\n' \
    "$target" "$verdict" "${took:-?}" "${runs:-?}" "${speed:-?}" "${coverage:-?}" "$corpus" \
    "$work/$target.log"
done
exit $failed
