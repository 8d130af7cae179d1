#!/usr/bin/env bash
# Builds the sound generator and writes the app's clips to assets/resources/sound/.
# The clips are committed; run this after changing tools/soundgen and commit the result.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${PRESET:-default}
cmake --preset "$preset" > /dev/null
cmake --build --preset "$preset" --target soundgen
"build/$preset/tools/soundgen/soundgen" assets/resources/sound
