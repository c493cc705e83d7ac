#!/usr/bin/env bash
# The game as a person runs it on the desktop: a real X window under Xvfb,
# the mouse pressed, dragged and released by real X events (xdotool), and
# each way a run can end (Escape, SIGTERM, --seconds) leaving its report.
#   desktop_run_test.sh LUMP_EXECUTABLE ASSETS_FOLDER
# Exits 77 (CTest's skip) where Xvfb or xdotool cannot be had.
set -euo pipefail

lump=$1
assets=$2
if [ "${3:-}" != "--inside-x" ]; then
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/setup installs it)"; exit 77; }
  done
  exec xvfb-run -a -s '-screen 0 1280x1024x24' "$0" "$lump" "$assets" --inside-x
fi

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/log" ] && tail -20 "$work/log"; exit 1; }

# Starts the game in the background with a report and waits for its window
# (its id in $window).
start() {
  local name=$1
  shift
  "$lump" --assets "$assets" --data-dir "$work/data-$name" --report "$work/$name.json" "$@" \
    >"$work/log" 2>&1 &
  pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Lump$' | head -1)
  [ -n "$window" ] || fail "$name: no window"
}

# Waits for the game to exit; fails unless it exits 0 with a report.
finish() {
  local name=$1 status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "$name: exit status $status"
  [ -s "$work/$name.json" ] || fail "$name: no report"
}

# 1. A drag with the mouse, then Escape. The pauses are long enough for a
# loaded machine to run frames between the press, the moves and the release.
start drag --seconds 60
sleep 1
xdotool mousemove --window "$window" 270 600
xdotool mousedown 1
sleep 1
for i in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove --window "$window" $((270 + i * 12)) $((600 - i * 20))
  sleep 0.2
done
sleep 1
xdotool mouseup 1
sleep 1
xdotool windowfocus --sync "$window" key Escape
finish drag
grep -Eq '"input":"pressed 1 moved [1-9][0-9]* released 1"' "$work/drag.json" ||
  fail "drag: the report's input line does not show the drag: $(cat "$work/drag.json")"
grep -Eq '"lump":"at [-0-9.]+ [-0-9.]+ travelled [1-9][0-9]*\.[0-9]+"' "$work/drag.json" ||
  fail "drag: the lump did not roll a metre: $(cat "$work/drag.json")"

# 2. SIGTERM.
start term
sleep 1
kill -TERM "$pid"
finish term

# 3. The time limit, in game seconds.
start timed --seconds 2
finish timed
grep -Eq '"gameSeconds":(2\.0|1\.99)' "$work/timed.json" ||
  fail "timed: not 2 game seconds: $(cat "$work/timed.json")"

echo "desktop run test passed: drag (the lump moved), Escape, SIGTERM and --seconds"
