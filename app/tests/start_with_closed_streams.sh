#!/usr/bin/env bash
# The window opens, and Esc ends the program with status 0, however the
# program is started: with standard error closed (as some launchers do), with
# all three standard streams closed, and with a runtime folder that Qt warns
# about. Exits 77 (skipped) without Xvfb or xdotool.
set -euo pipefail
. "$(dirname "$0")/../../scripts/xvfb-session.sh"
program="$1"
require_tools Xvfb xdotool

work="$(mktemp -d)"
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb "$work"
mkdir -m 777 "$work/open-runtime"

try() {
  local label="$1" runtime="$2" streams="$3" window status
  # (Qt makes a runtime folder of its own in TMPDIR in place of one it refuses: in the scratch folder.)
  XDG_RUNTIME_DIR="$runtime" TMPDIR="$work" sh -c "exec \"\$0\" $streams" "$program" &
  pid=$!
  window="$(wait_for_window '^Quellmar' 30)" || { echo "FAIL ($label): no window"; exit 1; }
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
  xdotool key Escape
  status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || { echo "FAIL ($label): status $status"; exit 1; }
  echo "ok: $label"
}

try "stderr closed" "$work" '2>&-'
try "all streams closed" "$work" '0<&- 1>&- 2>&-'
try "stderr closed, runtime folder open to all" "$work/open-runtime" '2>&-'
