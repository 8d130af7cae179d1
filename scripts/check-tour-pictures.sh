#!/usr/bin/env bash
# Checks that headless runs are reproducible to the pixel: plays the bundled tour twice at once,
# each on a fresh data folder and pictures folder, both on one cache in WORK_DIR, and compares
#   - every screenshot of the first run, and every picture it shared or saved, with the second's,
#     byte for byte;
#   - the golden pictures (tests/apps/zarvolt/golden/*.png) with the first run's, pixel for pixel.
# With --update it writes the golden pictures anew from the first run instead (after checking the
# two runs agree): that is `make golden`, for when a change of what the tour shows is meant. Look
# at the new pictures before committing them. To keep another screenshot of the tour as a golden
# picture, copy it into the golden folder once; --update then keeps it up to date.
#
# usage: check-tour-pictures.sh PROGRAM PICTURE_DIFF WORK_DIR [--update]
set -euo pipefail
if [[ $# -lt 3 || $# -gt 4 || ( $# -eq 4 && $4 != --update ) ]]; then
    echo "usage: $0 PROGRAM PICTURE_DIFF WORK_DIR [--update]" >&2
    exit 2
fi
program=$1
picture_diff=$2
# Absolute, as the program takes a folder named in XDG_PICTURES_DIR or XDG_CACHE_HOME only then.
mkdir -p "$3"
work=$(cd "$3" && pwd)
update=${4:-}
# What the program is built for: the test says, a program run by hand is the machine's.
processor=${ZARVOLT_PROCESSOR:-$(uname -m)}
if [[ $update == --update && $processor != x86_64 ]]; then
    echo "tour-pictures: the golden pictures are x86-64's; write them anew there, not on" \
        "$processor" >&2
    exit 1
fi

repository=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tour=$repository/assets/scripts/tour.txt
golden=$repository/tests/apps/zarvolt/golden
regenerate="make golden"

play() {
    local run=$work/$1
    rm -rf "$run"
    mkdir -p "$run"
    if ! XDG_PICTURES_DIR=$run/pictures XDG_CACHE_HOME=$work/cache "$program" --headless \
        --data-dir "$run/data" --shots "$run/shots" --script "$tour" > "$run/output.txt" 2>&1; then
        echo "tour-pictures: the tour failed in $1:" >&2
        cat "$run/output.txt" >&2
        return 1
    fi
}

play first & first=$!
play second & second=$!
failed=0
wait $first || failed=1
wait $second || failed=1
(( failed == 0 )) || exit 1

shots=("$work"/first/shots/*.png)
if [[ ! -e ${shots[0]} ]]; then
    echo "tour-pictures: the tour took no screenshot in $work/first/shots" >&2
    exit 1
fi
# The pictures the tour shares and saves too: their names come from game time and the headless
# run's clock, so both runs write the same files.
shopt -s nullglob
shots+=("$work"/first/data/img_*.png "$work"/first/pictures/Zarvolt/*.png)
shopt -u nullglob
for shot in "${shots[@]}"; do
    name=${shot#"$work/first/"}
    name=${name#shots/}
    if ! cmp -s "$shot" "$work/second/${shot#"$work/first/"}"; then
        echo "tour-pictures: $name differs between two runs of the same tour; headless runs must" \
            "give the same pixels (a random source without the seed, or a clock other than game" \
            "time?)" >&2
        "$picture_diff" "$shot" "$work/second/${shot#"$work/first/"}" \
            "$work/$(basename "$name").runs-differ.png" >&2 || true
        failed=1
    fi
done
(( failed == 0 )) || exit 1

# The golden pictures are x86-64's. A frame in memory is SDL's software renderer's pixels, and SDL
# blends translucent pixels by another blitter on other processors (on aarch64 its C one, not its
# MMX one), a level or a few apart: there only the two runs are compared.
if [[ $processor != x86_64 ]]; then
    echo "tour-pictures: the two runs agree; the golden pictures are x86-64's, not compared on" \
        "$processor"
    exit 0
fi

goldens=("$golden"/*.png)
if [[ ! -e ${goldens[0]} ]]; then
    echo "tour-pictures: no golden picture in $golden" >&2
    exit 1
fi
written=0
for picture in "${goldens[@]}"; do
    name=$(basename "$picture")
    shot=$work/first/shots/$name
    if [[ ! -f $shot ]]; then
        echo "tour-pictures: the tour no longer takes $name, a golden picture; remove" \
            "$picture if that is meant" >&2
        failed=1
    elif [[ $update == --update ]]; then
        if ! "$picture_diff" "$picture" "$shot" > /dev/null; then
            cp "$shot" "$picture"
            echo "tour-pictures: wrote $picture anew; look at it before committing"
            written=$((written + 1))
        fi
    elif ! "$picture_diff" "$picture" "$shot" "$work/$name.differences.png" >&2; then
        echo "tour-pictures: $name is no longer its golden picture. Look at the run's $shot" \
            "and the differences in red in $work/$name.differences.png; if the change is meant," \
            "regenerate the golden pictures with \`$regenerate\` and commit them." >&2
        failed=1
    fi
done
if [[ $update == --update && $failed == 0 && $written == 0 ]]; then
    echo "tour-pictures: the golden pictures in $golden are what the tour shows"
fi
exit $failed
