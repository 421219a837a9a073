# Sourced by the window scripts that drive a shot program (home_layout.sh, render_cache.sh).
# Before: `game` (the game's binary). Not a test of its own.

# shots_setup VAR TOOL: ends the script (as skipped) without Xvfb; sets `shots` to the shot
# program ($VAR, set by CTest, else TOOL beside the game), software GL, and `work` to a
# scratch folder removed at exit.
shots_setup() {
    if ! command -v xvfb-run >/dev/null 2>&1; then
        echo "skipped: xvfb-run is not installed"
        exit 0
    fi
    shots=${!1:-$(dirname "$game")/$2}
    [ -x "$shots" ] || {
        echo "no shot tool at $shots"
        exit 1
    }
    export LIBGL_ALWAYS_SOFTWARE=1
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
}

# shoot NAME LOG ARGS...: runs the shot program in a virtual display with ARGS, its output
# in LOG; when it fails, says so with the log's end and returns 1.
shoot() {
    local name=$1 log=$2
    shift 2
    if ! xvfb-run -a -s "-screen 0 1280x1024x24" "$shots" "$@" >"$log" 2>&1; then
        echo "$name: the shots failed:"
        tail -5 "$log"
        return 1
    fi
}
