#!/bin/sh
# Prints, a line each, the asset files a fuzz target takes as seeds besides its committed corpus:
# those its list (fuzz/<target>.assets: paths below the assets folder, # for comments) names, so
# the seeds are the files the program reads, as they are now, and not copies of them. A listed
# file that is missing is an error. Nothing, and success, when the target has no list.
#   fuzz/asset_seeds.sh LIST ASSETS
set -eu
list=$1
assets=$2
[ -f "$list" ] || exit 0
grep -v -e '^#' -e '^[[:space:]]*$' "$list" | while IFS= read -r file; do
  if [ ! -f "$assets/$file" ]; then
    echo "fuzz: $list names $file, which is not in $assets" >&2
    exit 1
  fi
  printf '%s\n' "$assets/$file"
done
