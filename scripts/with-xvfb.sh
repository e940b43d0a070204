#!/usr/bin/env bash
# Runs a command in an X server of its own, on Qt's X11 platform:
#   with-xvfb.sh COMMAND [ARGUMENTS...]
# for the tests of what Qt's offscreen platform does not have (X11's selection).
# Exits 77 (skipped) when Xvfb is not installed.
set -euo pipefail
. "$(dirname "$0")/xvfb-session.sh"
require_tools Xvfb
work="$(mktemp -d)"
trap '[ -z "${xvfb_pid:-}" ] || kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
start_xvfb "$work"
status=0
QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
