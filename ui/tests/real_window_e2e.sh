#!/usr/bin/env bash
# Starts the real program in its own X server, types names into it, presses
# Enter, copies the report with Ctrl+A / Ctrl+C and reads the clipboard back;
# then Esc must end the program with status 0.
set -euo pipefail
. "$(dirname "$0")/../../scripts/xvfb-session.sh"
program="$1"

for tool in Xvfb xdotool xclip xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh installs it)"; exit 1; }
done

work="$(mktemp -d)"
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work"
"$program" 2>"$work/program.log" &
app_pid=$!
window="$(wait_for_window '^Quellmar')"
xdotool windowfocus --sync "$window"
sleep 0.5

fail() { echo "FAIL: $*"; cat "$work/program.log"; exit 1; }

# Types `name` into the empty name field, calculates with Enter and prints the
# report as the clipboard holds it; the focus is back in the name field after.
report_for() {
  xdotool type --delay 30 "$1"
  xdotool key Return
  xdotool key Tab Tab           # name field -> button -> result field
  xdotool key ctrl+a ctrl+c
  # The copy reaches the clipboard when the program gets to it; wait for the new report.
  local copied=""
  for _ in $(seq 50); do
    copied="$(xclip -selection clipboard -o 2>/dev/null || true)"
    [[ "$copied" == 姓名："$1"* ]] && break
    sleep 0.1
  done
  printf '%s' "$copied"
  xdotool key shift+Tab shift+Tab ctrl+a BackSpace
}

expected_abc=$'姓名：abc\n\n人品得分：56\n\n评价：嗯。。。你的人品不是很差，也不是很好。'
expected_zhang=$'姓名：张三\n\n人品得分：54\n\n评价：嗯。。。你的人品不是很差，也不是很好。'

actual="$(report_for abc)"
[ "$actual" = "$expected_abc" ] || fail "report for abc was: $actual"
actual="$(report_for 张三)"
[ "$actual" = "$expected_zhang" ] || fail "report for 张三 was: $actual"

xdotool key Escape
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "Esc did not end the program"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "program ended with status $status"
echo "real window: both reports match, Esc ended the program with status 0"
