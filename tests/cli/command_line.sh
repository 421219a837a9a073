#!/usr/bin/env bash
# The command line and the data folder: clear errors, never a crash.
set -u
bin="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# An unknown option: usage and exit 2.
"$bin" --bogus >"$tmp/out" 2>&1; code=$?
[ $code -eq 2 ] || fail "unknown option exited $code"
grep -q 'unknown option "--bogus"' "$tmp/out" || fail "no message for an unknown option"

# --version: the name and a version number, exit 0.
"$bin" --version >"$tmp/out" 2>&1; code=$?
[ $code -eq 0 ] || fail "--version exited $code"
grep -Eq '^duckhouse [0-9]+\.[0-9]+\.[0-9]+$' "$tmp/out" || fail "--version printed: $(cat "$tmp/out")"

"$bin" --window 12x >"$tmp/out" 2>&1; [ $? -eq 2 ] || fail "bad --window accepted"

# A data folder that cannot be created: one line naming it, non-zero exit.
touch "$tmp/file"
"$bin" --headless --frames 1 --data-dir "$tmp/file/sub" >"$tmp/out" 2>"$tmp/err"; code=$?
[ $code -ne 0 ] || fail "an unusable data folder exited 0"
grep -q "$tmp/file/sub" "$tmp/err" || fail "the error does not name the folder: $(cat "$tmp/err")"

# A save that is not a store is moved aside; the game starts on a fresh one.
mkdir -p "$tmp/data"
head -c 4096 /dev/urandom >"$tmp/data/prefs.sqlite3"
"$bin" --headless --frames 3 --data-dir "$tmp/data" >"$tmp/out" 2>"$tmp/err"; code=$?
[ $code -eq 0 ] || fail "a corrupt save exited $code: $(cat "$tmp/err")"
ls "$tmp/data" | grep -q '^prefs.sqlite3.corrupt-' || fail "the corrupt save was not moved aside"
grep -q 'STORE' "$tmp/err" || fail "no error was logged for the corrupt save"

# The save persists across launches.
"$bin" --headless --frames 1 --data-dir "$tmp/data" >"$tmp/out1" 2>/dev/null || fail "second launch"
first=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["store"]["first_launch_time"])' "$tmp/out")
again=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["store"]["first_launch_time"])' "$tmp/out1")
[ "$first" = "$again" ] || fail "first launch time changed: $first vs $again"

# A bad script line: FILE:LINE and exit 2; a failed expectation: exit 1.
printf 'load 0\nfrobnicate 3\n' >"$tmp/bad.scn"
"$bin" --headless --script "$tmp/bad.scn" >"$tmp/out" 2>&1; code=$?
[ $code -eq 2 ] || fail "bad script exited $code"
grep -q "bad.scn:2: unknown command" "$tmp/out" || fail "bad script message: $(cat "$tmp/out")"
printf 'load 0\nframes 1\nexpect text.DayText == 7\n' >"$tmp/fail.scn"
"$bin" --headless --script "$tmp/fail.scn" >"$tmp/out" 2>&1; code=$?
[ $code -eq 1 ] || fail "failed expectation exited $code"
grep -q "fail.scn:3: expected text.DayText == 7, got 0" "$tmp/out" || fail "expectation message: $(cat "$tmp/out")"
printf 'load 0\nclick Nowhere\n' >"$tmp/miss.scn"
"$bin" --headless --script "$tmp/miss.scn" >"$tmp/out" 2>&1; [ $? -eq 2 ] || fail "missing object accepted"
printf 'load 0\nclick Food1\n' >"$tmp/hidden.scn"
"$bin" --headless --script "$tmp/hidden.scn" >"$tmp/out" 2>&1; [ $? -eq 2 ] || fail "inactive object accepted"
"$bin" --headless --script "$tmp/none.scn" >"$tmp/out" 2>&1; [ $? -eq 2 ] || fail "missing script accepted"
echo "ok"
