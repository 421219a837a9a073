#!/usr/bin/env bash
# Runs the game in a virtual X display for every scene, saves a screenshot of
# each and checks that it shows more than a blank screen. Skips without Xvfb.
# usage: screenshots.sh path/to/duckhouse [output folder]
set -u
game=${1:?usage: screenshots.sh path/to/duckhouse [output folder]}
here=$(cd "$(dirname "$0")" && pwd)
out=${2:-$(mktemp -d)}
mkdir -p "$out"

if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "skipped: xvfb-run is not installed"
    exit 0
fi

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1

# Scenes the game knows: the home scene always; the others once they exist.
scenes="0"
if "$game" --help 2>&1 | grep -q -- "--scene"; then scenes="0 1 2 3 4"; fi

failed=0
for scene in $scenes; do
    png="$out/scene$scene.png"
    args=(--data-dir "$data" --screenshot "$png" --frames 30 --mute)
    [ "$scene" != 0 ] && args+=(--scene "$scene")
    if ! xvfb-run -a -s "-screen 0 1080x1920x24" "$game" "${args[@]}" >"$out/scene$scene.log" 2>&1; then
        if grep -q "unknown scene\|no scene" "$out/scene$scene.log"; then
            echo "scene $scene: not built yet, skipped"
            continue
        fi
        echo "scene $scene: the game failed:"
        tail -5 "$out/scene$scene.log"
        failed=1
        continue
    fi
    # --frames N draws exactly N frames, whatever the scene's pacing (the home idles).
    if ! grep -q "RENDER: 30 frames drawn" "$out/scene$scene.log"; then
        echo "scene $scene: not 30 frames drawn: $(grep -o 'RENDER: [0-9]* frames drawn' "$out/scene$scene.log")"
        failed=1
    fi
    if [ "$scene" = 0 ]; then
        # The duck in the middle, the bars at the top, the buttons at the bottom.
        regions=("duck:0.3,0.35,0.7,0.7:8" "bars:0.05,0.18,0.95,0.32:6" "buttons:0.05,0.86,0.95,0.97:6")
    else
        regions=("middle:0.1,0.3,0.9,0.7:4" "whole:0,0,1,1:8")
    fi
    python3 "$here/png_check.py" "$png" "${regions[@]}" || failed=1
done
if [ $failed = 0 ]; then echo "screenshots: all scenes draw (in $out)"; fi
exit $failed
