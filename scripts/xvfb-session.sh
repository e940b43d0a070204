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
