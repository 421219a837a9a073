#!/usr/bin/env bash
# The render caches change no pixel: one scenario is drawn in a window twice, with
# the cached layers (the still room, the UI) and without (--no-render-cache), and
# the shots taken along the way must match. Between shots the room changes while
# its layer is warm (a wallpaper bought and put on, a scene grown older, the bed's
# animation) and dialogs open, so a stale layer shows as a difference; each of those
# shots must also differ from the plain home, or the change did not happen.
# At 540x960 and at 600x900 (letterboxed). Skips without Xvfb. usage: render_cache.sh path/to/duckhouse
# The shot tool is $CACHE_SHOTS (set by CTest), else cache_shots beside the game.
set -u
game=${1:?usage: render_cache.sh path/to/duckhouse}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
shots_setup CACHE_SHOTS cache_shots

cat >"$work/play.scn" <<'SCN'
clock 2026-12-23T10:00:00Z
store text first_launch_time 2026-12-18T10:00:00
store set coin 600
store set diamond 3
load 0
frames 40
shot plain
click Shop
click OpenRoom1WallDialog
frames 30
shot dialog
click Room1Wall3
click Room1Wall3
expect store.room_1_wall_id == 3
frames 30
shot wallpaper
click Sleep
run 1.5
shot sleeping
run 6
clock +30d
load 0
frames 40
shot grown
click Game
click Game1Button
click Difficulty1
run 2.6
shot targets
click HomeButton
click Game
click Game2Button
click Difficulty1
joystick Joystick 1 0
run 2.2
shot shooter
SCN

failed=0
for size in 540x960 600x900; do
    for mode in cached plain; do
        mkdir -p "$work/$size-$mode"
        flag=""
        [ $mode = plain ] && flag=--no-render-cache
        shoot "$size $mode" "$work/$size-$mode.log" --window "$size" --script "$work/play.scn" \
            --out "$work/$size-$mode" $flag || failed=1
    done
    [ $failed = 0 ] || continue
    for shot in plain dialog wallpaper sleeping grown targets shooter; do
        python3 "$here/image_diff.py" "$work/$size-cached/$shot.png" "$work/$size-plain/$shot.png" || failed=1
    done
    for shot in dialog wallpaper grown targets shooter; do
        python3 "$here/image_diff.py" "$work/$size-plain/plain.png" "$work/$size-plain/$shot.png" --differ ||
            failed=1
    done
done
if [ $failed = 0 ]; then echo "render caches: every shot matches the uncached picture"; fi
exit $failed
