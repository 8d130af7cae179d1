#!/usr/bin/env bash
# Runs every libFuzzer target (or the ones named) side by side for SECONDS each, at low priority,
# from its committed seed corpus (fuzz/corpus/<target>, or fuzz/<target>_corpus) with its
# dictionary (fuzz/<target>.dict).
# New inputs go to build/asan/fuzz-work/<target>, crashes to build/asan/fuzz-crashes/; the seeds
# stay as committed. Prints each target's figures and exits 1 if any target failed.
#   scripts/fuzz.sh SECONDS [TARGET...]
set -euo pipefail

if [ $# -lt 1 ] || ! [[ $1 =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh SECONDS [TARGET...]" >&2
  exit 2
fi
seconds=$1
shift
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
export ZARVOLT_ASSETS=$root/assets
# A leak is a failure like a crash; a run ends at its time, not at its first slow input.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

pids=()
for target in "${targets[@]}"; do
  binary=$build/fuzz/${target}_fuzz
  if [ ! -x "$binary" ]; then
    echo "fuzz: no $binary; build the asan preset first (make fuzz builds it)" >&2
    exit 2
  fi
  mkdir -p "$work/$target"
  seeds=$root/fuzz/corpus/$target
  [ -d "$seeds" ] || seeds=$root/fuzz/${target}_corpus
  nice -n 10 "$binary" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -print_final_stats=1 -dict="$root/fuzz/$target.dict" \
    -artifact_prefix="$crashes/$target-" \
    "$work/$target" "$seeds" > "$work/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then
    verdict=clean
  else
    verdict=FAILED
    failed=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$target.log" | grep -o '[0-9]*$' || true)
  speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$work/$target.log" | grep -o '[0-9]*$' || true)
  coverage=$(grep -o 'cov: [0-9]*' "$work/$target.log" | tail -1 | grep -o '[0-9]*' || true)
  corpus=$(find "$work/$target" -type f | wc -l)
  printf 'fuzz %-17s %s: %s s, %s runs (%s/s), coverage %s, corpus %s (log %s)\n' \
    "$target" "$verdict" "$seconds" "${runs:-?}" "${speed:-?}" "${coverage:-?}" "$corpus" \
    "$work/$target.log"
done
exit $failed
