#!/usr/bin/env bash
# Renders the app icon (packaging/linux/icons/zarvolt.svg) to the PNG sizes the desktop's icon theme
# looks up. The PNGs are committed, so neither a build nor a package needs this script; run it after
# changing the drawing. Needs Debian's rsvg-convert (librsvg2-bin), which scripts/install-deps.sh installs.
set -euo pipefail

icons="$(cd "$(dirname "$0")/.." && pwd)/packaging/linux/icons"
if ! command -v rsvg-convert >/dev/null; then
  echo "render-icon: rsvg-convert not found; run scripts/install-deps.sh" >&2
  exit 1
fi
for size in 48 128 256; do
  mkdir -p "$icons/$size"
  rsvg-convert --width "$size" --height "$size" "$icons/zarvolt.svg" --output "$icons/$size/zarvolt.png"
done
