#!/usr/bin/env bash
# Checks the program in a real window, as a person meets it, on a virtual 1280x720 display of its
# own (Xvfb), pressing with xdotool and looking at the screen through ImageMagick's `import`:
#   - the share sheet opens over the game screen; "Copy text" puts the share text on the
#     clipboard (read back with xclip), and Escape, a click outside and "Close" each close it;
#   - a resized window lays out again at once, on the menu and on the game screen: the banner
#     spans the new width at the bottom, the picture reaches the right edge, the fire button keeps
#     to the right edge;
#   - a portrait window (--size 720x1280) opens whole on the landscape display.
# Screenshots of each stage go to WORK_DIR for a person to look at.
#
# usage: check-window.sh PROGRAM WORK_DIR
# Needs xvfb-run, xdotool, xclip and ImageMagick (scripts/install-deps.sh installs them).
set -euo pipefail
if [[ $# -ne 2 ]]; then
    echo "usage: $0 PROGRAM WORK_DIR" >&2
    exit 2
fi
program=$(realpath "$1")
work=$2

if [[ -z ${ZARVOLT_WINDOW_CHECK_DISPLAY:-} ]]; then
    rm -rf "$work"
    mkdir -p "$work"
    export ZARVOLT_WINDOW_CHECK_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" bash "$0" "$program" "$work"
fi

run_pid=
finish() {
    if [[ -n $run_pid ]]; then
        kill "$run_pid" 2> /dev/null || true
        wait "$run_pid" 2> /dev/null || true
    fi
}
trap finish EXIT

fail() {
    echo "window-check: $*" >&2
    import -window root "$work/failed.png" 2> /dev/null || true
    [[ -f $work/program.txt ]] && cat "$work/program.txt" >&2
    exit 1
}

# The screen's colour at a pixel, as "R G B".
pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- | tail -n 1 |
        sed -E 's/^[^(]*\(([0-9]+),([0-9]+),([0-9]+).*$/\1 \2 \3/'
}
# A bar: nothing drawn there.
is_black() { read -r r g b < <(pixel "$1" "$2") && ((r < 4 && g < 4 && b < 4)); }
is_banner() { read -r r g b < <(pixel "$1" "$2") && ((r > 205 && r < 235 && b > 215 && b < 240)); }
is_red() { read -r r g b < <(pixel "$1" "$2") && ((r > 170 && g < 120 && b < 120)); }
is_yellow() { read -r r g b < <(pixel "$1" "$2") && ((r > 200 && g > 140 && b < 90)); }
is_sheet() { read -r r g b < <(pixel "$1" "$2") && ((r > 240 && g > 240 && b > 240)); }
is_camera() { read -r r g b < <(pixel "$1" "$2") && ((r > 120 && r < 215 && g > 120 && b > 120)); }

# Waits, looking again and again, until the check holds; what a person would see within a moment.
wait_until() {
    local what=$1
    shift
    local deadline=$((SECONDS + 10))
    until "$@"; do
        ((SECONDS < deadline)) || fail "$what did not come"
        sleep 0.05
    done
}

shot() { import -window root "$work/$1.png"; }

# A window even when the tests are told to draw nowhere (SDL_VIDEODRIVER=dummy).
start() {
    env -u SDL_VIDEODRIVER XDG_PICTURES_DIR="$work/pictures" "$program" --data-dir "$work/data" --camera builtin "$@" \
        > "$work/program.txt" 2>&1 &
    run_pid=$!
    window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Zarvolt$' | head -n 1) ||
        fail "no window opened"
}

stop() {
    kill "$run_pid"
    wait "$run_pid" 2> /dev/null || true
    run_pid=
}

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
key() { xdotool key --window "$window" "$1"; }

# The consent is given once, headless, so every window starts on the menu. A headless run needs
# no display; given one, SDL would open the desktop's message bus for nothing.
printf 'advance 0.5\ntap /Canvas/Fade/Landscape/Ok\nadvance 0.2\nexpect scene main\n' > "$work/consent.txt"
env -u DISPLAY "$program" --headless --data-dir "$work/data" --script "$work/consent.txt" > /dev/null 2>&1 ||
    fail "the consent could not be given headless"

start
wait_until "the menu's Play button" is_yellow 600 365
shot 01-menu-1280x720

xdotool windowsize "$window" 960 600
wait_until "the menu laid out at 960x600 (banner across the bottom)" is_banner 955 595
wait_until "the menu picture reaching the right edge at 960x600" eval '! is_black 957 300'
shot 02-menu-960x600
xdotool windowsize "$window" 1280 720
wait_until "the menu laid out at 1280x720 again" is_banner 1275 715

click 640 365
wait_until "the chooser" eval '! is_yellow 600 365'
click 368 240
wait_until "the interstitial" eval '! is_banner 640 715'
key Escape
wait_until "the game screen, the interstitial closed by the back key" is_camera 640 200
wait_until "the game screen's fire button" is_red 1130 380
shot 03-game-1280x720

# The share sheet: its text goes to the clipboard, and each way of closing it closes it.
click 1094 62
wait_until "the share sheet" is_sheet 640 200
shot 04-share-sheet
click 372 496
wait_until "the share sheet closed by Copy text" is_camera 640 200
copied=$(xclip -o -selection clipboard)
[[ $copied == *"Zarvolt"*"https://"* ]] || fail "the clipboard holds '$copied', not the share text"
for closing in "key Escape" "click 100 650" "click 906 496"; do
    click 1094 62
    wait_until "the share sheet again" is_sheet 640 200
    $closing
    wait_until "the share sheet closed by '$closing'" is_camera 640 200
done
is_red 1130 380 || fail "the back key that closed the share sheet reached the game screen"

# The game screen at 4:3 and at 21:9: the fire button keeps to the right edge, the camera picture
# reaches it, the banner spans the width.
# The fire button is probed off its centre, where its crosshair is white.
for size in "960 720 810 380" "1280 540 1167 285"; do
    read -r width height fire_x fire_y <<< "$size"
    xdotool windowsize "$window" "$width" "$height"
    wait_until "the game screen laid out at ${width}x$height (banner)" is_banner $((width - 5)) $((height - 5))
    wait_until "the fire button at the right edge at ${width}x$height" is_red "$fire_x" "$fire_y"
    is_camera $((width - 3)) 200 || fail "the camera picture does not reach the right edge at ${width}x$height"
    shot "05-game-${width}x$height"
done
stop

# A portrait window on the landscape display opens whole, at the display's height.
start --size 720x1280
wait_until "the portrait window's menu" is_yellow 615 362
eval "$(xdotool getwindowgeometry --shell "$window")"
# shellcheck disable=SC2153 # X, Y, WIDTH and HEIGHT come from xdotool
if ((X < 0 || Y < 0 || X + WIDTH > 1280 || Y + HEIGHT > 720 || HEIGHT != 720)); then
    fail "the portrait window lies at $X,$Y, ${WIDTH}x$HEIGHT, not whole on the 1280x720 display"
fi
shot 06-portrait-720x1280
stop
echo "window-check: the share sheet, resized windows and a portrait window hold; screenshots in $work"
