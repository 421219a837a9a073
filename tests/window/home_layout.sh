#!/usr/bin/env bash
# Shoots every home dialog and the grown duck eating, sleeping and washing at
# 540x960 and 360x640 (home_shots: a scenario played headless, then drawn), and
# checks each picture against the layout it was drawn from (layout_check.py).
# Skips without Xvfb. usage: home_layout.sh path/to/duckhouse [output folder]
# The shot tool is $HOME_SHOTS (set by CTest), else home_shots beside the game.
set -u
game=${1:?usage: home_layout.sh path/to/duckhouse [output folder]}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
shots_setup HOME_SHOTS home_shots
out=${2:-$(mktemp -d)}
mkdir -p "$out"
scripts=$work

# Day 40: the duck at its full size, and a present on the floor.
start='clock 2026-12-23T10:00:00Z
store text first_launch_time 2026-11-13T10:00:00
store set coin 60
store set diamond 3
load 0
frames 40'
shot() {  # name, then the lines that lead to the state
    local name=$1
    shift
    { echo "$start"; printf '%s\n' "$@"; echo "frames 40"; } >"$scripts/$name.scn"
}
shot home
shot shop "click Shop"
for d in Cloth Glasses Hat Bag Room1Wall; do shot "$d" "click Shop" "click Open${d}Dialog"; done
shot food "click Food"
shot game "click Game"
shot present "touch Present"
shot eating "click Food" "click Food1" "run 1.5"
shot sleeping "click Sleep" "run 1.5"
shot washing "store set hat_3_availability 1" "store set hat_id 3" "load 0" "frames 2" "click Wash" "run 1.2"

failed=0
for size in 540x960 360x640; do
    for scn in "$scripts"/*.scn; do
        name=$(basename "$scn" .scn)-$size
        if ! shoot "$name" "$out/$name.log" --window "$size" --script "$scn" --out "$out/$name.png" \
            --layout "$out/$name.json"; then
            failed=1
            continue
        fi
        python3 "$here/layout_check.py" "$out/$name.png" "$out/$name.json" || failed=1
    done
done
if [ $failed = 0 ]; then echo "home layout: every shot is clean (in $out)"; fi
exit $failed
