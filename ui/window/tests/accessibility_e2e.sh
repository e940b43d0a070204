#!/usr/bin/env bash
# The real program on a private AT-SPI bus, under a window manager, read by
# accessibility_check.py as a screen reader reads it. Exits 77 (skipped)
# when AT-SPI, pyatspi or a tool is not installed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../../../scripts/xvfb-session.sh"
program="$1"
python=/usr/bin/python3 # Debian's, which has pyatspi
require_tools Xvfb openbox xdotool xprop dbus-run-session /usr/libexec/at-spi-bus-launcher "$python"
"$python" -c 'import pyatspi' 2>/dev/null || skip_missing "pyatspi (python3-pyatspi) is not installed"

work="$(mktemp -d)"
trap 'kill ${wm_pid:-} ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
start_xvfb "$work"
start_openbox "$work/openbox.log"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  launcher=$!
  "$1" 2>"$3/program.log" &
  program=$!
  status=0
  "$2" "$4" || status=$?
  kill "$program" "$launcher" 2>/dev/null || true
  exit "$status"
' _ "$program" "$python" "$work" "$here/accessibility_check.py"
