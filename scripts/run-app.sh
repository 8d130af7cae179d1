#!/usr/bin/env bash
# Starts the program built by `make run`: the window on the main scene where there is a display.
# Where there is none, a window cannot open, so the bundled tour plays headless instead, on a fresh
# data folder and pictures folder (its expectations start from a first run) and with its
# screenshots and cache in folders under the build directory. Arguments go to the program; with
# --help or a script of its own the program runs as asked.
set -euo pipefail
program=$1
shift

repository=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tour=$repository/assets/scripts/tour.txt
build=$(cd "$(dirname "$program")/../.." && pwd)

has_display() {
    case "${SDL_VIDEODRIVER:-}" in
        dummy | offscreen) return 1 ;;
        "") [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]] ;;
        *) return 0 ;;
    esac
}

runs_as_asked() {
    local argument
    for argument in "$@"; do
        case "$argument" in
            --help | --script | --script=*) return 0 ;;
        esac
    done
    return 1
}

# A bad argument is said before anything else, the tour's first line included: the program checks
# every argument before it reaches the --help put after them, which then ends it quietly.
"$program" "$@" --help > /dev/null

if has_display || runs_as_asked "$@"; then
    exec "$program" "$@"
fi
if [[ ! -f "$tour" ]]; then
    echo "zarvolt: no display, and no tour at $tour; running headless"
    exec "$program" --headless "$@"
fi
echo "zarvolt: no display; playing the tour $tour headless"
data=$build/tour-data
shots=$build/tour-shots
# The picture the tour saves goes beside its screenshots, not among the user's own pictures, and
# its decoded pictures to a cache of the build's, kept so that a later tour starts warm.
pictures=$build/tour-pictures-folder
cache=$build/tour-cache
rm -rf "$data" "$shots" "$pictures"
XDG_PICTURES_DIR=$pictures XDG_CACHE_HOME=$cache "$program" --headless --data-dir "$data" \
    --shots "$shots" --script "$tour" "$@"
echo "zarvolt: the tour held at every step; its screenshots are in $shots"
