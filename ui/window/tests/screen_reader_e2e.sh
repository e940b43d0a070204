#!/usr/bin/env bash
# Orca, the screen reader, on a private AT-SPI bus with the real program, its
# speech written to its debug log instead of a speech server: what it says
# after Enter, on Tab to the report, and for an empty name. Exits 77 (skipped)
# when Orca or a tool is missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../../../scripts/xvfb-session.sh"
. "$here/../../../tests/expected_reports.sh"
program="$1"
skip() { echo "SKIPPED: $*"; exit 77; }
for tool in orca Xvfb openbox xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

# Orca runs once per user: a second one refuses to start, and "--replace"
# would kill the first, which may be the reader of the person running the
# tests. So the runs of this test take turns, and a reader of the user's own
# is left alone.
exec 9>"${TMPDIR:-/tmp}/quellmar-orca-test-$(id -u).lock"
flock -w 300 9 || skip "another run of this test held Orca for five minutes"
if pgrep -u "$(id -u)" -x orca >/dev/null; then
  skip "an Orca of this user is running; it is left alone"
fi

work="$(mktemp -d)"
trap 'kill ${wm_pid:-} ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
start_xvfb "$work"
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
export HOME="$work" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
log="$work/orca.log"

# Orca writes its log through a buffer, so what it said is read once it has
# ended; each step leaves it some seconds to speak (waiting for conditions
# would need the log as it grows). On a loaded machine Orca can take longer
# than that to start and then says nothing at all: such a run is repeated
# once at a third of the pace.
run_orca() {
rm -f "$log"
dbus-run-session -- bash -c '
  set -e
  log="$1" program="$2" pace="$3"
  pause() { sleep $((2 * pace)); }
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  sleep 1
  orca --debug-file="$log" >/dev/null 2>&1 &
  orca=$!
  trap "kill \$orca \${app:-} 2>/dev/null || true" EXIT
  sleep $((5 * pace))
  "$program" 2>/dev/null &
  app=$!
  for _ in $(seq 200); do xdotool search --onlyvisible --name "^Quellmar" >/dev/null 2>&1 && break; sleep 0.05; done
  pause
  xdotool type --delay 40 abc
  xdotool key Return
  pause
  xdotool key Tab
  pause
  xdotool key Tab
  pause
  xdotool key Tab
  pause
  xdotool key shift+Tab shift+Tab shift+Tab ctrl+a BackSpace Return
  pause
  xdotool key Return
  pause
  kill "$app" "$orca"
  wait "$orca" || true
  app=""
  trap - EXIT
' _ "$log" "$program" "$1"
grep "SPEECH OUTPUT" "$log" | sed "s/.*SPEECH OUTPUT: //; s/ *{.*//" > "$work/said" || true
}
run_orca 1
if ! grep -q "姓名" "$work/said"; then
  echo "Orca said nothing of the window; once more, slower"
  run_orca 3
fi
echo "Orca said, in order:"
cat "$work/said"
# Each of these, in this order, as patterns of whole utterances: what a
# listener hears, in the words of Orca 43 or 48 (Orca 48 says "button" where 43
# says "push button", and the announcement without the word "notification").
button="(push )?button"
expected=(
  "'姓名 text\.'"
  "'(notification )?$(expected_announcement abc)'"
  "'计算 $button\.'"
  "'人品报告 read only text\.'"
  "'姓名：abc\.'"
  "'联系邮箱 read only text\.'"
  "'alert 信息：'"
  "'你还没写姓名吧？'"
  "'确定 $button\.'"
)
line=0
for utterance in "${expected[@]}"; do
  found="$(tail -n +$((line + 1)) "$work/said" | grep -n -E -x -m 1 "$utterance" | cut -d: -f1)"
  [ -n "$found" ] || { echo "FAIL: Orca did not say $utterance (after line $line)"; exit 1; }
  line=$((line + found))
done
echo "Orca said all ${#expected[@]} expected utterances in order"
