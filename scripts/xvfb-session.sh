# Sourced by the scripts that need an X server of their own:
#   start_xvfb WORK_DIR
# starts Xvfb on a display number nobody else uses (Xvfb picks it and tells
# us), exports DISPLAY and XDG_RUNTIME_DIR, and leaves its pid in xvfb_pid.
start_xvfb() {
  local work="$1"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; return 1; }
  export DISPLAY=":$(cat "$work/display")" XDG_RUNTIME_DIR="$work"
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
