# Sourced by the scripts that need an X server of their own, and by every test
# script for its waits and skips.
#   start_xvfb WORK_DIR
# starts Xvfb on a display number nobody else uses (Xvfb picks it and tells
# us), exports DISPLAY and XDG_RUNTIME_DIR, and leaves its pid in xvfb_pid.
start_xvfb() {
  local work="$1"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; return 1; }
  export DISPLAY=":$(cat "$work/display")" XDG_RUNTIME_DIR="$work"
}

#   wait_for_window_manager NAME LOG
# returns once a window manager manages the screen of $DISPLAY: a window
# mapped before that is neither framed nor given the focus. Fails with LOG
# when NAME never gets that far.
wait_for_window_manager() {
  wait_until 60 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
    did_not_start "$1" "$2"
}

#   start_openbox LOG
# starts openbox on $DISPLAY and returns once it manages the screen. Sets wm_pid.
start_openbox() {
  openbox --sm-disable >"$1" 2>&1 &
  wm_pid=$!
  wait_for_window_manager openbox "$1"
}

#   wait_for_window TITLE_REGEX [SECONDS [PID]]
# prints the id of the first visible window whose title matches, waiting at
# most SECONDS (30 by default); gives up with a message and status 1. With
# PID, only that process's windows count (a window manager may title its
# frames like the windows they hold).
wait_for_window() {
  local title="$1" seconds="${2:-30}" deadline window filter=()
  [ -z "${3:-}" ] || filter=(--all --pid "$3")
  deadline=$(( $(date +%s) + seconds ))
  until window="$(xdotool search "${filter[@]}" --onlyvisible --name "$title" 2>/dev/null | head -n 1)" &&
      [ -n "$window" ]; do
    if [ "$(date +%s)" -ge "$deadline" ]; then
      echo "no window titled '$title' appeared within ${seconds}s" >&2
      return 1
    fi
    sleep 0.05
  done
  printf '%s\n' "$window"
}

#   wait_until SECONDS COMMAND...
# runs COMMAND until it succeeds, for at most SECONDS; status 1 if it never does.
wait_until() {
  local seconds="$1" deadline
  shift
  deadline=$(($(date +%s) + seconds))
  until "$@"; do
    [ "$(date +%s)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

#   wait_for SECONDS WHAT COMMAND...
# wait_until, and on timeout a failure that says what never came and, when the
# test defines `seen`, what was there instead.
wait_for() {
  local seconds="$1" what="$2"
  shift 2
  wait_until "$seconds" "$@" && return 0
  echo "FAIL: after ${seconds}s still waiting for $what" >&2
  ! declare -F seen >/dev/null || seen >&2
  exit 1
}

#   wait_stable SECONDS COMMAND...
# waits until COMMAND prints the same thing twice in a row (a window that the
# desktop has stopped moving, a drawing that is finished) and prints that.
wait_stable() {
  local seconds="$1" deadline before="" now
  shift
  deadline=$(($(date +%s) + seconds))
  before="$("$@" 2>/dev/null)" || before=""
  while :; do
    sleep 0.05
    now="$("$@" 2>/dev/null)" || now=""
    [ -z "$now" ] || [ "$now" != "$before" ] || { printf '%s\n' "$now"; return 0; }
    [ "$(date +%s)" -lt "$deadline" ] || return 1
    before="$now"
  done
}

# A test skips (status 77) only when a tool it needs is not installed; with
# CI=true nothing may skip, so a missing tool fails the run instead.
#   skip_missing WHAT
skip_missing() {
  if [ "${CI:-}" = true ]; then
    echo "FAIL: $* (CI=true: a test may not skip)"
    exit 1
  fi
  echo "SKIPPED: $*"
  exit 77
}

#   require_tools TOOL...
require_tools() {
  local tool
  for tool; do command -v "$tool" >/dev/null || skip_missing "$tool is not installed"; done
}

#   did_not_start WHAT LOG...
# A tool that is installed and does not start is a failure, shown with its logs.
did_not_start() {
  local what="$1" log
  shift
  echo "FAIL: $what did not start"
  for log; do
    [ -s "$log" ] || continue
    echo "--- $log (last 30 lines)"
    tail -n 30 "$log"
  done
  exit 1
}
