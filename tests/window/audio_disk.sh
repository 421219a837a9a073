#!/usr/bin/env bash
# Runs the game windowed in a virtual X display with SDL's disk audio driver,
# which writes the mixed output (44100 Hz, stereo, 32-bit float) to a file, and
# checks that the music is audible from the launch. A second run with --mute
# must write silence. Skips without Xvfb or before the window front end exists.
# usage: audio_disk.sh path/to/duckhouse
set -u
game=${1:?usage: audio_disk.sh path/to/duckhouse}

if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "skipped: xvfb-run is not installed"
    exit 0
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1

# run NAME [extra args]: plays 120 frames, audio into $tmp/NAME.raw
run() {
    local name=$1
    shift
    mkdir -p "$tmp/$name"
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$tmp/$name.raw" \
        xvfb-run -a -s "-screen 0 1080x1920x24" "$game" --data-dir "$tmp/$name" \
        --screenshot "$tmp/$name.png" --frames 120 "$@" >"$tmp/$name.log" 2>&1
}

if ! run sound; then
    if grep -q "the window front end is not built yet" "$tmp/sound.log"; then
        echo "skipped: window front end not available"
        exit 0
    fi
    echo "the game failed:"
    tail -5 "$tmp/sound.log"
    exit 1
fi
if ! run muted --mute; then
    echo "the muted game failed:"
    tail -5 "$tmp/muted.log"
    exit 1
fi

python3 - "$tmp/sound.raw" "$tmp/muted.raw" <<'PY'
import array, math, sys

def read(path):
    samples = array.array("f")
    try:
        with open(path, "rb") as f:
            data = f.read()
    except FileNotFoundError:
        data = b""
    data = data[: len(data) - len(data) % 8]  # whole stereo frames
    samples.frombytes(data)
    if sys.byteorder != "little":
        samples.byteswap()
    return samples

def stats(samples):
    peak, total, loud = 0.0, 0.0, 0
    for s in samples:
        if not math.isfinite(s):
            return None
        a = abs(s)
        peak = max(peak, a)
        total += s * s
        if a > 1e-3:
            loud += 1
    n = max(len(samples), 1)
    return peak, math.sqrt(total / n), loud / n

failed = False
sound, muted = read(sys.argv[1]), read(sys.argv[2])  # a muted device may write nothing
seconds = len(sound) / 2 / 44100
if seconds < 0.5:
    print(f"audio: only {seconds:.2f} s written")
    sys.exit(1)
s = stats(sound)
if s is None:
    print("audio: the output holds a NaN or an infinity")
    sys.exit(1)
peak, rms, loud = s
print(f"audio: {seconds:.2f} s, peak {peak:.3f}, rms {rms:.4f}, {loud:.0%} of samples audible")
if rms < 1e-3 or loud < 0.2:
    print("audio: the music is not audible")
    failed = True
if peak > 1.0:
    print("audio: the output clips")
    failed = True
m = stats(muted)
if m is None or m[0] > 1e-6:
    print(f"audio: the muted run is not silent (peak {m[0] if m else 'nan'})")
    failed = True
sys.exit(1 if failed else 0)
PY
