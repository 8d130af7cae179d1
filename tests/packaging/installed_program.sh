#!/usr/bin/env bash
# What a user of the installed program gets: `cmake --install` into a prefix that is then moved, the
# program started from an unrelated folder plays the installed tour, the desktop entry validates, the
# icons are where the icon theme looks, and the program carries no path of the build machine.
# Usage: installed_program.sh BUILD_DIR SOURCE_DIR [EMULATOR]; a cross build's program runs through
# the emulator.
set -euo pipefail
build=$1
source=$2
emulator=(${3:-})

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "installed program: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$work/installed" --strip > /dev/null
mv "$work/installed" "$work/moved"
prefix=$work/moved

for file in bin/zarvolt share/applications/zarvolt.desktop \
    share/icons/hicolor/scalable/apps/zarvolt.svg share/icons/hicolor/48x48/apps/zarvolt.png \
    share/icons/hicolor/128x128/apps/zarvolt.png share/icons/hicolor/256x256/apps/zarvolt.png \
    share/zarvolt/scenes/build_order.json share/zarvolt/resources share/zarvolt/scripts/tour.txt \
    lib/zarvolt/bullet_physics.so lib/zarvolt/gstreamer_cameras.so; do
    [[ -e $prefix/$file ]] || fail "$file is not installed"
done
[[ ! -e $prefix/share/zarvolt/art ]] || fail "the art sources are installed"

desktop-file-validate "$prefix/share/applications/zarvolt.desktop" || fail "the desktop entry does not validate"

if [[ ${ZARVOLT_SANITIZED_BUILD:-} != 1 ]]; then
    leaked=$(strings "$prefix/bin/zarvolt" "$prefix"/lib/zarvolt/*.so | grep -F -e "$(realpath "$source")" -e "$(realpath "$build")" | head -n 3 || true)
    [[ -z $leaked ]] || fail "the program names paths of the build machine: $leaked"
fi

# The installed tour from a first start (a home of its own, named), with the arguments given after
# it; what the program writes goes to the home's log.
play_tour() {
    local home=$work/$1
    shift
    mkdir "$home"
    env -u ZARVOLT_ASSETS -u ZARVOLT_MODULES -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_PICTURES_DIR \
        HOME="$home" "${emulator[@]}" "$prefix/bin/zarvolt" --headless --script "$prefix/share/zarvolt/scripts/tour.txt" "$@" > "$home.log" 2>&1 ||
        { cat "$home.log" >&2; fail "the installed tour did not hold"; }
}

mkdir "$work/elsewhere"
cd "$work/elsewhere"
play_tour home
# The moved prefix's modules are found from the program's own folder, GStreamer's when a camera
# needs it.
! grep -F "cannot load the module" "$work/home.log" >&2 || fail "the installed program misses a module"
play_tour home-test-pattern --camera test
! grep -F -e "module" -e "Camera" "$work/home-test-pattern.log" >&2 || fail "the installed program shows no test pattern"
echo "installed program: the moved prefix plays the tour from another folder"
