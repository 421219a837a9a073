#!/usr/bin/env bash
# Faults from outside the game: two copies on one data folder, a save that
# cannot be written (at open and while playing), scripts that are not files
# or never end, a clock pushed past the year 9999, odd command lines.
set -u
bin="$1"
tmp="$(mktemp -d)"
first=""
trap '[ -n "$first" ] && kill "$first" 2>/dev/null; rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
lines() { grep -c . "$1"; }

# ---- One game per data folder -------------------------------------------------
mkdir -p "$tmp/one"
"$bin" --headless --frames 100000000 --data-dir "$tmp/one" >/dev/null 2>&1 &
first=$!
# NOTE: looked up in /proc/locks, not tried: a probe's own flock, caught by the game as it
# starts, sends the game away as a second copy (seen on a loaded machine).
held() {
  local inode
  inode="$(stat -c %i "$1" 2>/dev/null)" || return 1
  grep -qE "^[0-9]+: FLOCK .* [0-9a-f]+:[0-9a-f]+:$inode " /proc/locks
}
for _ in $(seq 600); do
  held "$tmp/one/duckhouse.lock" && break
  kill -0 "$first" 2>/dev/null || fail "the first game ended before it took the folder's lock"
  sleep 0.1
done
held "$tmp/one/duckhouse.lock" || fail "the first game never took the folder's lock"
"$bin" --headless --frames 1 --data-dir "$tmp/one" >"$tmp/out" 2>"$tmp/err"; code=$?
[ $code -eq 3 ] || fail "a second game on the folder exited $code"
[ "$(lines "$tmp/err")" -eq 1 ] || fail "a second game printed more than one line: $(cat "$tmp/err")"
grep -q "another copy of the game is using the data folder $tmp/one" "$tmp/err" || fail "second game: $(cat "$tmp/err")"
kill "$first"; wait "$first" 2>/dev/null; first=""
# The lock dies with the process.
"$bin" --headless --frames 1 --data-dir "$tmp/one" >/dev/null 2>"$tmp/err" || fail "after the first game: $(cat "$tmp/err")"

# ---- A save that cannot be written ------------------------------------------------
mkdir -p "$tmp/ro"
"$bin" --headless --frames 1 --data-dir "$tmp/ro" >/dev/null 2>&1 || fail "first start"
before=$(sha1sum "$tmp/ro/prefs.sqlite3")
mkdir "$tmp/ro/prefs.sqlite3-wal"  # the WAL cannot be opened (a directory in its place)
"$bin" --headless --frames 1 --data-dir "$tmp/ro" >"$tmp/out" 2>"$tmp/err"; code=$?
[ $code -eq 4 ] || fail "an unwritable save exited $code: $(cat "$tmp/err")"
[ "$(lines "$tmp/err")" -eq 1 ] || fail "unwritable save: more than one line: $(cat "$tmp/err")"
grep -q "cannot write the save $tmp/ro/prefs.sqlite3" "$tmp/err" || fail "unwritable save: $(cat "$tmp/err")"
[ "$before" = "$(sha1sum "$tmp/ro/prefs.sqlite3")" ] || fail "the unwritable save was changed"
ls "$tmp/ro" | grep -q corrupt && fail "an unwritable save was moved aside"

# A disk that fills while playing (a file size limit; SIGXFSZ ignored, so writes fail with EFBIG).
# Each write adds a note of its own, so the file grows however the writer batches them. What a
# first game wrote is in the file when it exits; the second fills the disk.
mkdir -p "$tmp/full"
printf 'load 0\nstore set coin 1\n' >"$tmp/first.scn"
"$bin" --headless --script "$tmp/first.scn" --data-dir "$tmp/full" >/dev/null 2>&1 || fail "the game before a full disk"
note=$(printf 'n%.0s' $(seq 1 600))
{ echo "load 0"; for i in $(seq 2 400); do echo "store set coin $i"; echo "store text coin_note_$i $note"; done; echo "frames 1"; } >"$tmp/fill.scn"
(trap '' XFSZ; ulimit -f 96; exec "$bin" --headless --script "$tmp/fill.scn" --data-dir "$tmp/full") \
  >"$tmp/out" 2>"$tmp/err"; code=$?
[ $code -eq 4 ] || fail "a full disk exited $code: $(tail -3 "$tmp/err")"
[ "$(grep -c STORE "$tmp/err")" -eq 1 ] || fail "a full disk: not one STORE line: $(cat "$tmp/err")"
grep -q "STORE: cannot save coin[_a-z0-9]* to $tmp/full/prefs.sqlite3: .*the game stops" "$tmp/err" || fail "full disk: $(cat "$tmp/err")"
# Every write acknowledged before the failure is there, and the save opens cleanly.
printf 'expect store.coin >= 1\nexpect store.coin < 400\n' >"$tmp/check.scn"
"$bin" --headless --script "$tmp/check.scn" --data-dir "$tmp/full" >"$tmp/out" 2>"$tmp/err" || fail "after a full disk: $(cat "$tmp/err")"
grep -q STORE "$tmp/err" && fail "after a full disk the save was not clean: $(cat "$tmp/err")"

# ---- Scripts ----------------------------------------------------------------------
mkfifo "$tmp/fifo"
truncate -s 17M "$tmp/big.scn"
for script in "$tmp" /dev/zero /dev/urandom "$tmp/fifo" "$tmp/big.scn"; do
  timeout 20 "$bin" --headless --script "$script" >"$tmp/out" 2>&1; code=$?
  [ $code -eq 2 ] || fail "script $script exited $code"
  grep -q "cannot read the script" "$tmp/out" || fail "script $script: $(cat "$tmp/out")"
done
{ echo "clock 2026-12-23T10:00:00Z"; for _ in $(seq 100); do echo "clock +36500d"; done; } >"$tmp/clock.scn"
"$bin" --headless --script "$tmp/clock.scn" >"$tmp/out" 2>&1; code=$?
[ $code -eq 2 ] || fail "a clock pushed past 9999 exited $code"
grep -q 'clock.scn:81: clock step "+36500d" goes past the year 9999' "$tmp/out" || fail "clock: $(cat "$tmp/out")"
printf 'clock 1969-12-31T23:59:59Z\n' >"$tmp/early.scn"
"$bin" --headless --script "$tmp/early.scn" >"$tmp/out" 2>&1; [ $? -eq 2 ] || fail "a clock before 1970 accepted"

# ---- The command line ---------------------------------------------------------------
"$bin" --window 8193x960 >"$tmp/out" 2>&1; [ $? -eq 2 ] || fail "--window 8193x960 accepted"
grep -q -- "--window takes WxH, each from 120 to 8192" "$tmp/out" || fail "--window: $(cat "$tmp/out")"
"$bin" --headless --data-dir '' >"$tmp/out" 2>&1; [ $? -eq 2 ] || fail "an empty --data-dir accepted"
grep -q -- "--data-dir needs a folder" "$tmp/out" || fail "--data-dir '': $(cat "$tmp/out")"
printf 'frames 1\n' >"$tmp/one.scn"
"$bin" --headless --script "$tmp/one.scn" --locale $'\e[31mred\a' >"$tmp/out" 2>&1
LANG=$'\e]0;title\a' "$bin" --headless --frames 1 --data-dir "$tmp/one" >/dev/null 2>>"$tmp/out"
grep -q 'x1b\[31mred' "$tmp/out" || fail "the locale name is not in the message: $(cat -v "$tmp/out")"
LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' "$tmp/out" && fail "control characters reached the terminal: $(cat -v "$tmp/out")"
echo "ok"
