#!/usr/bin/env bash
# Renders the still picture the desktop shows as camera "builtin" when no webcam exists:
# a plain, softly lit wall over a floor, neutral enough to sit behind any weapon.
set -euo pipefail
cd "$(dirname "$0")/.."
rsvg-convert --width 1280 --height 720 --format png \
  --output assets/resources/camera/builtin.png /dev/stdin <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="1280" height="720" viewBox="0 0 1280 720">
  <defs>
    <linearGradient id="wall" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#8d9296"/>
      <stop offset="1" stop-color="#b4b7b6"/>
    </linearGradient>
    <linearGradient id="floor" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#6f6a63"/>
      <stop offset="1" stop-color="#4a4640"/>
    </linearGradient>
    <radialGradient id="light" cx="0.5" cy="0.35" r="0.6">
      <stop offset="0" stop-color="#ffffff" stop-opacity="0.25"/>
      <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
    </radialGradient>
  </defs>
  <rect width="1280" height="470" fill="url(#wall)"/>
  <rect y="470" width="1280" height="250" fill="url(#floor)"/>
  <rect y="462" width="1280" height="10" fill="#5b5852"/>
  <rect width="1280" height="720" fill="url(#light)"/>
</svg>
SVG
