#!/usr/bin/env bash
# Tests the Debian package as a new user meets it: a fresh Debian 12 root made with debootstrap,
# `apt install ./zarvolt_*.deb` in it (which brings every dependency the package declares), then, as
# an ordinary user and from a folder that is not the program's, the installed tour played headless
# and the desktop entry validated. Nothing of the build machine is visible inside the root.
#
# Usage (as root): scripts/test-package.sh [PACKAGE.deb]   (default: the one `make package` made)
# Needs network access to the Debian archive the machine's own apt uses. Takes a few minutes.
set -euo pipefail

repository=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
package=${1:-$(ls "$repository"/build/default/zarvolt_*.deb 2>/dev/null | tail -n 1)}
[[ -f $package ]] || { echo "test-package: no package; run 'make package' first" >&2; exit 1; }
[[ $(id -u) -eq 0 ]] || { echo "test-package: debootstrap and chroot need root" >&2; exit 1; }
if ! command -v debootstrap >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi

# The archive this machine's apt already uses, so the root is made from the same place.
archive_of_this_machine() {
    local sources
    for sources in /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list; do
        [[ -f $sources ]] || continue
        sed -n -e 's/^URIs: *\([^ ]*\).*/\1/p' \
            -e 's/^deb  *\(\[[^]]*\] *\)\{0,1\}\([^ ]*\) *bookworm .*/\2/p' "$sources"
    done
}
archive=$(archive_of_this_machine | sed -n 1p)

work=$(mktemp -d)
root=$work/root
cleanup() {
    umount "$root/proc" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

echo "test-package: making a fresh Debian 12 root"
debootstrap --variant=minbase bookworm "$root" ${archive:+"$archive"} > "$work/debootstrap.log" 2>&1 ||
    { tail -n 20 "$work/debootstrap.log" >&2; exit 1; }
mount -t proc proc "$root/proc"
cp "$package" "$root/tmp/"
deb=./$(basename "$package")

in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }

echo "test-package: apt install ./$(basename "$package")"
in_root apt-get update -qq
in_root sh -c "cd /tmp && apt install -y -q '$deb'" > "$work/install.log" 2>&1 || { tail -n 30 "$work/install.log" >&2; exit 1; }

echo "test-package: the tour, as a new user, from their home folder"
in_root useradd --create-home player
chroot --userspec=player:player "$root" env -i PATH=/usr/bin:/bin HOME=/home/player \
    sh -c 'cd /home/player && zarvolt --headless --script /usr/share/zarvolt/scripts/tour.txt' \
    > "$work/tour.log" 2>&1 || { tail -n 30 "$work/tour.log" >&2; echo "test-package: the tour failed" >&2; exit 1; }
# The package's modules are found where it put them: a run without one would hold without its part.
! grep -F "cannot load the module" "$work/tour.log" >&2 || { echo "test-package: the installed program misses a module" >&2; exit 1; }
shots=$(in_root find /home/player -maxdepth 1 -name '*.png' | wc -l)
[[ $shots -gt 0 ]] || { echo "test-package: the tour wrote no screenshot" >&2; exit 1; }

in_root apt-get install -y -qq desktop-file-utils > /dev/null 2>&1
in_root desktop-file-validate /usr/share/applications/zarvolt.desktop
echo "test-package: $(basename "$package") installs on a fresh Debian 12 root; the tour held ($shots screenshots); the desktop entry is valid"
