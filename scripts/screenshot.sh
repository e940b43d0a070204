#!/usr/bin/env bash
# Takes a PNG of one window under Xvfb.
# Usage: scripts/screenshot.sh OUTPUT.png WINDOW_TITLE_REGEX PROGRAM [ARGS...]
# With PROGRAM quellmar itself, set QUELLMAR_SCREENSHOT_NAME to type a name first.
set -euo pipefail
. "$(dirname "$0")/xvfb-session.sh"
out="$1" title="$2"
shift 2

work="$(mktemp -d)"
trap 'kill ${app_pid:-} ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
start_xvfb "$work"

"$@" &
app_pid=$!
window="$(wait_for_window "$title")"
xdotool windowfocus --sync "$window"
sleep 0.3
if [ -n "${QUELLMAR_SCREENSHOT_NAME:-}" ]; then
  xdotool type --delay 20 "$QUELLMAR_SCREENSHOT_NAME"
  xdotool key Return
fi
sleep 0.8
window="$(xdotool search --onlyvisible --name "$title" | tail -n 1)"
import -window "$window" "$out"
echo "wrote $out"
