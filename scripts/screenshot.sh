#!/usr/bin/env bash
# Takes a PNG of the program's window under Xvfb, with a name calculated.
# Usage: scripts/screenshot.sh OUTPUT.png [NAME] [PROGRAM]
set -euo pipefail
out="$1"
name="${2:-张三}"
program="${3:-build/default/app/quellmar}"

work="$(mktemp -d)"
trap 'kill ${app_pid:-} ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" XDG_RUNTIME_DIR="$work"

"$program" ${QUELLMAR_SCREENSHOT_ARGS:-} &
app_pid=$!
window="$(xdotool search --sync --onlyvisible --name '^Quellmar')"
xdotool windowfocus --sync "$window"
sleep 0.3
[ -n "$name" ] && { xdotool type --delay 20 "$name"; xdotool key Return; }
sleep 0.5
import -window "$window" "$out"
echo "wrote $out"
