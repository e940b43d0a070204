#!/usr/bin/env bash
# Orca, the screen reader, on a private AT-SPI bus with the real program, its
# speech written line by line to its debug log instead of to a speech server:
# what it says after Enter, on Tab to the report, and for an empty name. Each
# key is pressed once Orca has said what the one before should make it say.
# Exits 77 (skipped) when Orca or a tool is not installed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../../../scripts/xvfb-session.sh"
. "$here/../../../tests/expected_reports.sh"
program="$1"
require_tools orca Xvfb openbox xdotool xprop dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher

if [ -z "${QUELLMAR_ORCA_SESSION:-}" ]; then
  # Orca runs once per user: a second one refuses to start, and "--replace"
  # would kill the first, which may be the reader of the person running the
  # tests. So the runs of this test take turns (a lock on Orca's own program,
  # which leaves no file behind), and a reader of the user's own is left alone.
  exec 9<"$(command -v orca)"
  flock -w 600 9 || { echo "FAIL: another run of this test held Orca for ten minutes"; exit 1; }
  if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "FAIL: an Orca of this user is running; it is left alone, so this test cannot start its own"
    exit 1
  fi
  QUELLMAR_ORCA_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi

work="$(mktemp -d)"
cleanup() {
  # Orca first, and killed outright: it handles SIGTERM only once its event
  # loop wakes, which never happens once the program and the bus are gone.
  [ -z "${orca_pid:-}" ] || { kill -KILL "$orca_pid"; wait "$orca_pid"; } 2>/dev/null || true
  local pid
  for pid in ${program_pid:-} ${bus_pid:-} ${wm_pid:-} ${xvfb_pid:-}; do kill "$pid" 2>/dev/null || true; done
  for pid in ${program_pid:-} ${bus_pid:-} ${wm_pid:-} ${xvfb_pid:-}; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb "$work"
start_openbox "$work/wm.log"
export HOME="$work" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
bus_pid=$!
accessibility_bus_up() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
}
wait_until 60 accessibility_bus_up || did_not_start "the AT-SPI bus" "$work/at-spi.log"

# Orca opens its debug log with Python's default buffering, which holds back
# what it said until it ends: it is run with that one file line-buffered.
# (By the Python that Orca names, which has the modules it needs.)
log="$work/orca.log"
orca="$(command -v orca)"
"$(sed -n '1s/^#! *//p' "$orca")" - "$orca" "$log" >"$work/orca.out" 2>&1 <<'PY' &
import builtins, runpy, sys
orca, log = sys.argv[1], sys.argv[2]
default_open = builtins.open
def open_log_line_buffered(file, mode="r", *args, **kwargs):
    if file == log:
        return default_open(file, mode, 1, encoding="utf-8")
    return default_open(file, mode, *args, **kwargs)
builtins.open = open_log_line_buffered
sys.argv = [orca, "--debug-file=" + log]
runpy.run_path(orca, run_name="__main__")
PY
orca_pid=$!

said() { grep "SPEECH OUTPUT" "$log" 2>/dev/null | sed "s/.*SPEECH OUTPUT: //; s/ *{.*//" || true; }
# What a failed wait shows: what Orca said, and the end of its log.
seen() {
  echo "Orca said, in order:"
  said
  echo "--- the end of Orca's debug log"
  tail -n 40 "$log" 2>/dev/null || true
  local file
  for file in "$work/orca.out" "$work/program.log"; do
    [ -s "$file" ] || continue
    echo "--- $file (last 20 lines)"
    tail -n 20 "$file"
  done
}

# Its last step before it listens to the desktop's events, in the words of
# Orca 43 ("registry") and of Orca 48 ("Atspi main event loop").
orca_listens() { grep -q -E 'ORCA: Starting (registry|Atspi main event loop)$' "$log" 2>/dev/null; }
listens_or_ended() { orca_listens || ! kill -0 "$orca_pid" 2>/dev/null; }
wait_for 120 "Orca's start" listens_or_ended
orca_listens || did_not_start Orca "$work/orca.out" "$log"

"$program" 2>"$work/program.log" &
program_pid=$!
window="$(wait_for_window '^Quellmar' 60 "$program_pid")" || { seen; exit 1; }
focused() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]; }
wait_for 60 "the window to have the focus" focused

# Waits until Orca has said `1` (a pattern of a whole utterance) after what it
# said for the steps before.
line=0
expect_said() {
  local found=""
  said_next() {
    found="$(said | tail -n +$((line + 1)) | grep -n -E -x -m 1 "$1" | cut -d: -f1)"
    [ -n "$found" ]
  }
  wait_for 60 "Orca to say $1 (after its line $line)" said_next "$1"
  line=$((line + found))
}
# Orca 48 says "button" where 43 says "push button", and the announcement
# without the word "notification".
button="(push )?button"

expect_said "'姓名 text\.'"
xdotool type --delay 40 abc
xdotool key Return
expect_said "'(notification )?$(expected_announcement abc)'"
xdotool key Tab
expect_said "'计算 $button\.'"
xdotool key Tab
expect_said "'人品报告 read only text\.'"
expect_said "'姓名：abc\.'"
xdotool key Tab
expect_said "'联系邮箱 read only text\.'"
xdotool key shift+Tab shift+Tab shift+Tab ctrl+a BackSpace Return
expect_said "'alert 信息：'"
expect_said "'你还没写姓名吧？'"
expect_said "'确定 $button\.'"
xdotool key Return
echo "Orca said, in order:"
said
echo "Orca said all 9 expected utterances in order"
