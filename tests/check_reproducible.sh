#!/usr/bin/env bash
# Builds the players' download (scripts/build) twice, each time from a clean clone of the commit checked
# out here in a folder of its own, and compares the bytes of the four programs and of the zip: the same
# commit must give the same download, whenever and wherever it is built. Changes not committed are not in
# the clones.
set -uo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d /tmp/vh-reproducible.XXXXXX)
trap 'rm -rf "$work"' EXIT
# The two builds run side by side.
declare -A building
for clone in first second; do
  git clone -q --no-hardlinks . "$work/$clone" || { echo "check_reproducible: cannot clone this commit"; exit 1; }
  (cd "$work/$clone" && scripts/build >"$work/$clone.log" 2>&1) &
  building[$clone]=$!
done
for clone in first second; do
  wait "${building[$clone]}" || { cat "$work/$clone.log"; echo "check_reproducible: the $clone build failed"; exit 1; }
done
failed=0
for file in dist/launcher.exe dist/prefs.exe dist/gamblelist.exe dist/stashswap.exe build/vh300r-tools.zip; do
  if cmp -s "$work/first/$file" "$work/second/$file"; then
    echo "$file: the same $(stat -c %s "$work/first/$file") bytes from both builds"
  else
    echo "$file: the two builds differ: $(cmp "$work/first/$file" "$work/second/$file" 2>&1 | head -1)"
    failed=1
  fi
done
exit $failed
