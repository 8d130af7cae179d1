#!/usr/bin/env bash
# Renders the app's own drawings to the PNG sprites the engine loads.
#
# A sheet assets/art/<dir>/<sheet>.svg holds sprites as <symbol id="NAME" viewBox="0 0 W H"> elements
# (written on one line, attributes in that order). Symbol NAME becomes
# assets/resources/sprites/<dir>/<sheet>/NAME.png, W x H pixels, one SVG unit a pixel.
# A sprite drawn on the whole 1280 x 720 canvas (a weapon pose) is then trimmed to its content box
# plus 2 px by scripts/trim-sprites.py, and its box in the canvas goes to assets/art/layout.json, so
# the app decodes the drawing and not the transparent margins around it.
# Sheets draw with the styles, colours and parts of assets/art/library.svg. A sheet referenced from
# another document cannot resolve its own ids in librsvg, so each sprite is rendered from one document
# that holds a <use> of the symbol, the library and the sheet.
#
# Usage: scripts/render-art.sh [SHEET...]   (no argument: every sheet; else e.g. weapons/pistol)
# Sidecars (NAME.sprite.json) are written by hand next to the PNGs and left alone here.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
art="$root/assets/art"
out="$root/assets/resources/sprites"

for tool in rsvg-convert python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "render-art: $tool not found; run scripts/install-deps.sh" >&2
    exit 1
  fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

sheets=()
if [ $# -eq 0 ]; then
  while IFS= read -r sheet; do sheets+=("$sheet"); done < <(cd "$art" && find . -mindepth 2 -name '*.svg' | sed 's|^\./||; s|\.svg$||' | sort)
else
  sheets=("$@")
fi

symbols_of() {
  sed -n 's/.*<symbol id="\([a-z0-9_]*\)" viewBox="0 0 \([0-9]*\) \([0-9]*\)".*/\1 \2 \3/p' "$1"
}

canvas_width=1280
canvas_height=720
rendered=0
full_canvas=()
for sheet in "${sheets[@]}"; do
  source="$art/$sheet.svg"
  if [ ! -f "$source" ]; then
    echo "render-art: no sheet $source" >&2
    exit 1
  fi
  mkdir -p "$out/$sheet"
  while read -r name width height; do
    document="$work/$name.svg"
    {
      printf '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n' \
        "$width" "$height" "$width" "$height"
      printf '<use href="#%s" width="%s" height="%s"/>\n' "$name" "$width" "$height"
      cat "$art/library.svg" "$source"
      printf '</svg>\n'
    } >"$document"
    rsvg-convert "$document" -o "$out/$sheet/$name.png"
    rendered=$((rendered + 1))
    if [ "$width" -eq "$canvas_width" ] && [ "$height" -eq "$canvas_height" ]; then
      full_canvas+=("$sheet/$name")
    fi
  done < <(symbols_of "$source")
done
python3 "$root/scripts/trim-sprites.py" --sprites "$out" --layout "$art/layout.json" \
  "${sheets[@]/#/--sheet=}" "${full_canvas[@]}"
echo "render-art: $rendered sprites written under $out"
