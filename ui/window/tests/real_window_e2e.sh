#!/usr/bin/env bash
# The real program in a real display, driven as a person would:
#   real_window_e2e.sh PROGRAM plain    Xvfb alone
#   real_window_e2e.sh PROGRAM openbox  Xvfb with the openbox window manager
#   real_window_e2e.sh PROGRAM kwin     Xvfb with KWin (KDE's window manager)
#   real_window_e2e.sh PROGRAM mutter   Xvfb with mutter (GNOME's window manager)
#   real_window_e2e.sh PROGRAM weston   weston nested in Xvfb, the program a Wayland client
#   real_window_e2e.sh PROGRAM kwin-xwayland|mutter-xwayland
#                                       KWin or mutter as a Wayland compositor nested in
#                                       Xvfb, the program an X11 client of its XWayland
#   real_window_e2e.sh PROGRAM kwin-wayland|mutter-wayland
#                                       the same, the program a Wayland client
# Names are pasted through the clipboard (key synthesis drops characters under
# load), the report is copied back with Ctrl+A / Ctrl+C, and every wait is for a
# condition with a bound. Exits 77 (skipped) when a tool the mode needs is not
# installed; one that is installed and does not start fails the test.
set -euo pipefail
. "$(dirname "$0")/../../../scripts/xvfb-session.sh"
. "$(dirname "$0")/../../../tests/expected_reports.sh"
program="$1"
mode="${2:-plain}"

tools=(Xvfb xdotool xclip xdpyinfo xwininfo xprop)
case "$mode" in
  openbox) tools+=(openbox wmctrl) ;;
  kwin) tools+=(kwin_x11 wmctrl dbus-run-session) ;;
  mutter) tools+=(mutter wmctrl dbus-run-session) ;;
  weston) tools+=(weston import python3) ;;
  kwin-*) tools+=(kwin_wayland Xwayland wmctrl import python3 dbus-run-session) ;;
  mutter-*) tools+=(mutter Xwayland wmctrl import python3 dbus-run-session) ;;
esac
require_tools "${tools[@]}"
# KWin and mutter want a D-Bus session: a private one.
if [[ "$mode" == kwin* || "$mode" == mutter* ]] && [ -z "${QUELLMAR_E2E_BUS:-}" ]; then
  QUELLMAR_E2E_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# KWin keeps its settings and state (kwinrc, shortcuts) in the home: a private one, so
# that no run reads what another wrote and the user's stays as it is.
if [[ "$mode" == kwin* ]]; then
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
    XDG_DATA_HOME="$work/home/.local/share"
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
  dbus-update-activation-environment HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME
fi
fail() {
  echo "FAIL ($mode): $*"
  tail -n 30 "$work"/program*.log 2>/dev/null || true
  exit 1
}

# Ends the program with `keys` and checks its exit status.
expect_exit() {
  local pid="$1" status=0
  shift
  "$@"
  wait_until 30 bash -c "! kill -0 $pid 2>/dev/null" || fail "'$*' did not end the program"
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "'$*' ended the program with status $status"
}

# The program's own window titled like TITLE_REGEX, waiting at most SECONDS (30): mutter
# draws frames in a client of its own (mutter-x11-frames) whose windows carry the title too.
program_window() { wait_for_window "$1" "${2:-30}" "$app_pid"; }

start_program() {
  local log="$work/program$1.log"
  shift
  "$@" 2>"$log" &
  app_pid=$!
  pids+=("$app_pid")
}

start_xvfb "$work"
screen_w="$(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1]}')"
screen_h="$(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[2]}')"

# --- KWin and mutter as Wayland compositors nested in Xvfb, each with its XWayland.
if [[ "$mode" == *wayland ]]; then
  export XDG_RUNTIME_DIR="$work"
  chmod 700 "$work"
  [ -z "${QUELLMAR_E2E_BUS:-}" ] || dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR
  # Started by the compositor once it runs: tells the displays it offers.
  printf '#!/bin/sh\necho "$DISPLAY $$ ${XAUTHORITY:-}" >"%s/displays.new"\nmv "%s/displays.new" "%s/displays"\nexec sleep 100000\n' \
    "$work" "$work" "$work" >"$work/tell-displays"
  chmod +x "$work/tell-displays"
  case "$mode" in
    kwin-*)
      # kwin_wayland carries a file capability (cap_sys_resource) that a
      # container's bounding set does not allow, so it is refused at exec; a
      # copy made by cp has no capability and starts anywhere.
      cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
      "$work/kwin_wayland" --x11-display "$DISPLAY" --socket quellmar-e2e --xwayland --no-lockscreen \
        --width 1024 --height 768 "$work/tell-displays" >"$work/compositor.log" 2>&1 &
      output_title="KDE Wayland Compositor" ;;
    mutter-*)
      MUTTER_DEBUG_DUMMY_MODE_SPECS=1024x768 mutter --nested --wayland --wayland-display=quellmar-e2e \
        --sm-disable -- "$work/tell-displays" >"$work/compositor.log" 2>&1 &
      output_title="mutter" ;;
  esac
  pids+=($!)
  wait_until 60 test -s "$work/displays" || did_not_start "$mode" "$work/compositor.log"
  read -r inner_display teller_pid inner_xauthority <"$work/displays"
  pids+=("$teller_pid")
  output_window() { xwininfo -root -children | awk -v t="\"$output_title" 'index($0, t) {print $1; exit}'; }
  output_shown() { [ -n "$(output_window)" ]; }
  wait_until 30 output_shown ||
    did_not_start "$mode's output window" "$work/compositor.log"
  output="$(output_window)"
  # Keys go where a user's go: into the compositor's window, which passes them on.
  outer_display="$DISPLAY"
  xdotool windowfocus "$output"
fi

# --- weston, mutter and KWin: the program as a Wayland client; their output is an X11 window.
if [ "$mode" = weston ] || [ "$mode" = mutter-wayland ] || [ "$mode" = kwin-wayland ]; then
  if [ "$mode" = weston ]; then
    export XDG_RUNTIME_DIR="$work"
    chmod 700 "$work"
    # No panel: nothing of weston's own (its terminal launcher) to click on by chance.
    printf '[core]\nidle-time=0\n[shell]\npanel-position=none\n' >"$work/weston.ini"
    weston --config="$work/weston.ini" --backend=x11-backend.so --socket=quellmar-e2e \
      --width=1024 --height=720 >"$work/weston.log" 2>&1 &
    pids+=($!)
    wait_until 60 test -S "$work/quellmar-e2e" || did_not_start weston "$work/weston.log"
    output_window() { xwininfo -root -children | awk '/"Weston Compositor/ {print $1; exit}'; }
    wait_until 60 bash -c '[ -n "$(xwininfo -root -children | grep "Weston Compositor")" ]' ||
      did_not_start "weston's output window" "$work/weston.log"
    output="$(output_window)"
  fi
  # In a sanitizer build, Qt's Wayland plugin and libwayland-client leak a little at exit
  # from a plugin already unloaded, which no suppression can name; leaks are checked elsewhere.
  # WAYLAND_DEBUG: the requests it makes, among them the app id the desktop shows it by.
  wayland=(env WAYLAND_DISPLAY=quellmar-e2e QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
  start_program 1 "${wayland[@]}" "$program"
  # Qt says which plugins it has when it has none for Wayland.
  bound_a_wayland_global() { ! kill -0 "$app_pid" 2>/dev/null || grep -q 'wl_registry[@#][0-9]*\.bind(' "$work/program1.log"; }
  wait_for 60 "the program to talk to $mode or end" bound_a_wayland_global
  if ! kill -0 "$app_pid" 2>/dev/null && grep -q 'no platform plugin' "$work/program1.log"; then
    skip_missing "Qt's Wayland plugin (qt6-wayland) is not installed"
  fi

  # The frame that Qt draws on Wayland, found in a screenshot by the skin's
  # dialog colour (236, 233, 216), which it shares with the window.
  frame_rect() {
    import -window "$output" "$work/shot.png"
    python3 - "$work/shot.png" <<'EOF'
import subprocess, sys
ppm = subprocess.run(["convert", sys.argv[1], "ppm:-"], capture_output=True, check=True).stdout
parts = ppm.split(maxsplit=4)
w, h, data = int(parts[1]), int(parts[2]), parts[4]
face = bytes((236, 233, 216))
rows = [y for y in range(h) if data[(y * w) * 3:(y * w + w) * 3].count(face) >= 300]
if not rows:
    sys.exit(1)
top, bottom = rows[0], rows[-1]
middle = (top + bottom) // 2
row = data[(middle * w) * 3:(middle * w + w) * 3]
xs = [x for x in range(w) if row[x * 3:x * 3 + 3] == face]
print(xs[0], top, xs[-1] - xs[0] + 1, bottom - top + 1)
EOF
  }
  # The message box, found as what has the dialog colour in a screenshot and
  # had not in `1` (taken before the box): x y width height, or status 1.
  box_rect() {
    import -window "$output" "$work/box.png"
    python3 - "$1" "$work/box.png" <<'EOF'
import subprocess, sys
def pixels(path):
    ppm = subprocess.run(["convert", path, "ppm:-"], capture_output=True, check=True).stdout
    parts = ppm.split(maxsplit=4)
    return int(parts[1]), parts[4]
w, before = pixels(sys.argv[1])
_, after = pixels(sys.argv[2])
face = bytes((236, 233, 216))
new = [i // 3 for i in range(0, len(after), 3) if after[i:i + 3] == face and before[i:i + 3] != face]
# Dense rows and columns only: the blocked window's title changes its colours too.
rows, columns = {}, {}
for p in new:
    rows[p // w] = rows.get(p // w, 0) + 1
    columns[p % w] = columns.get(p % w, 0) + 1
ys = [y for y, n in rows.items() if n >= 40]
xs = [x for x, n in columns.items() if n >= 20]
if len(new) < 2000 or not xs or not ys:
    sys.exit(1)
print(min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)
EOF
  }
  box_gone() { ! box_rect "$1" >/dev/null; }
  # Runs the JavaScript on stdin in KWin; what it print()s lands in the compositor's log.
  kwin_script() {
    local script
    script="$(mktemp -p "$work" XXXXXX.js)"
    cat >"$script"
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
      org.kde.kwin.Scripting.loadScript string:"$script" >/dev/null
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.start >/dev/null
  }
  # KWin 6 names the list windowList, KWin 5 clientList.
  kwin_windows='(workspace.windowList ? workspace.windowList() : workspace.clientList())'
  # Whether KWin has the window and the box "minimised" or "shown".
  kwin_states() {
    local tag="states-$(date +%s%N)"
    kwin_script <<SCRIPT
var s = {};
$kwin_windows.forEach(function (c) {
  s[c.caption.indexOf("信息") === 0 ? "box" : c.caption.indexOf("Quellmar") === 0 ? "window" : "other"] =
    c.minimized ? "minimised" : "shown"; });
print("$tag window=" + s.window + " box=" + s.box);
SCRIPT
    wait_until 30 grep -q "$tag " "$work/compositor.log" || fail "KWin's script printed nothing"
    grep -o "$tag .*" "$work/compositor.log" | cut -d' ' -f2-
  }
  # An empty name, then the box's maximise (the button of the title bar Qt draws,
  # 40 pixels from the right edge; KWin, which draws its own title bar, is asked
  # as its button would ask it): refused, as the window's is, and the program lives
  # on. Once the compositor has answered the request (a configure of the box), the
  # box is at its own size again, Enter still closes it and the program still runs.
  # Then a click at x y (`1` `2`) goes back into the window.
  check_box_maximise() {
    local bx by bw bh asked entries box_now="" toplevel try
    requests() { grep -c "xdg_toplevel[@#][0-9]*\\.$1()" "$work/program1.log" || true; }
    # The box where it stays: found twice at the same place.
    box_settled() {
      local seen
      seen="$(box_rect "$work/before-box.png")" || return 1
      [ "$seen" = "$box_now" ] || { box_now="$seen"; return 1; }
    }
    import -window "$output" "$work/before-box.png"
    xdotool key Return
    wait_until 20 box_settled || fail "no message box under $mode (last seen: ${box_now:-nothing})"
    read -r bx by bw bh <<<"$box_now"
    asked="$(requests set_maximized)"
    if [ "$mode" = kwin-wayland ]; then
      kwin_script <<<"$kwin_windows.forEach(function (c) { if (c.caption.indexOf('信息') === 0) { print('box-maximisable ' + c.maximizable); c.setMaximize(true, true); } });"
      wait_until 5 grep -q 'box-maximisable ' "$work/compositor.log" || fail "KWin's script printed nothing"
      echo "$mode: KWin has the box $(grep -o 'box-maximisable [a-z]*' "$work/compositor.log")"
    else
      # The pointer is seen to enter the box before the click, which is tried
      # again (the box found anew) at most three times. Weston's X11 output at
      # times passes on no pointer event until the pointer has left it and come
      # back: before another try, the pointer goes out of it first.
      box_maximise_asked() { [ "$(requests set_maximized)" -gt "$asked" ]; }
      entered() { grep -c 'wl_pointer[@#][0-9]*\.enter(' "$work/program1.log" || true; }
      for try in 1 2 3; do
        [ "$try" -eq 1 ] || xdotool mousemove --window "$output" 10 $((out_h + 10))
        entries="$(entered)"
        xdotool mousemove --window "$output" $((bx + bw - 40)) $((by + 15))
        pointer_entered() { [ "$(entered)" -gt "$entries" ]; }
        wait_until 3 pointer_entered || true
        xdotool click 1
        ! wait_until 3 box_maximise_asked || break
        wait_until 5 box_settled || true
        read -r bx by bw bh <<<"$box_now"
      done
      box_maximise_asked ||
        fail "the click at $((bx + bw - 40)),$((by + 15)) did not reach the box's maximise button (box at $box_now)"
      # The compositor's answer: a configure of the box's toplevel after the request.
      toplevel="$(grep -o 'xdg_toplevel[@#][0-9]*\.set_maximized()' "$work/program1.log" | tail -n 1 | cut -d. -f1)"
      compositor_answered() {
        ! kill -0 "$app_pid" 2>/dev/null || awk -v t="$toplevel" '
          index($0, t ".set_maximized()") { asked = NR }
          asked && NR > asked && index($0, t ".configure(") { found = 1 }
          END { exit !found }' "$work/program1.log"
      }
      wait_until 10 compositor_answered || fail "the compositor never answered the box's maximise"
    fi
    kill -0 "$app_pid" 2>/dev/null ||
      fail "the box's maximise ended the program: $(grep -i -m 2 'error' "$work/program1.log" | cut -c1-200)"
    box_at_own_size() { [ "$(box_rect "$work/before-box.png" | cut -d' ' -f3,4)" = "$bw $bh" ]; }
    wait_until 20 box_at_own_size || fail "after its maximise the box is $(box_rect "$work/before-box.png" || echo gone)"
    xdotool key Return
    wait_until 5 box_gone "$work/before-box.png" || fail "Enter did not close the box after its maximise"
    kill -0 "$app_pid" 2>/dev/null ||
      fail "the box's maximise ended the program: $(grep -i -m 2 'error' "$work/program1.log" | cut -c1-200)"
    echo "$mode: the box's maximise refused, the box still ${bw}x${bh}, Enter closed it"
    xdotool mousemove --window "$output" "$1" "$2" click 1 # back into the window
  }
  # An empty name: the box in front of the window; minimised, it comes back
  # at once, or the window goes and comes back with it; Enter answers it, and
  # Esc then ends the program. Then Alt+F4.
  check_message_box() {
    local fx="$1" fy="$2" fw="$3" fh="$4" bx by bw bh how states
    import -window "$output" "$work/before-box.png"
    xdotool key Return
    wait_until 30 box_rect "$work/before-box.png" >/dev/null || fail "no message box under $mode"
    # The compositor may still move it: where it stays.
    placed="$(wait_stable 30 box_rect "$work/before-box.png")" ||
      fail "the message box kept moving: now at $(box_rect "$work/before-box.png")"
    read -r bx by bw bh <<<"$placed"
    echo "$mode: message box ${bw}x${bh} at $bx,$by, its centre off the window's by" \
      "$(((2 * bx + bw - 2 * fx - fw) / 2)),$(((2 * by + bh - 2 * fy - fh) / 2)), placed by the compositor"
    # A compositor that knows modal dialogs is told that the box is one (where Qt knows them: 6.8).
    if grep -q 'bind([0-9]*, "xdg_wm_dialog_v1"' "$work/program1.log"; then
      grep -q 'xdg_dialog_v1[@#][0-9]*\.set_modal()' "$work/program1.log" ||
        fail "the box was not made a modal dialog (xdg_dialog_v1.set_modal)"
      echo "$mode: the box is a modal dialog of the window (xdg_dialog_v1.set_modal)"
    fi
    if [ "$mode" = mutter-wayland ]; then
      # The minimise button of the title bar Qt draws, 63 pixels from the right edge.
      # mutter may still be placing the box or taking the pointer in: the box is found
      # anew and clicked again, at most three times.
      how="its title bar's minimise button"
      minimise_asked() { grep -q 'xdg_toplevel[@#][0-9]*\.set_minimized()' "$work/program1.log"; }
      for _ in 1 2 3; do
        read -r bx by bw bh < <(box_rect "$work/before-box.png")
        point_at $((bx + bw - 63)) $((by + 15)) "the box's minimise button"
        xdotool click 1
        ! wait_until 10 minimise_asked || break
      done
      minimise_asked || fail "the click did not reach the box's minimise button"
    else
      # KWin's own action, as its title bar button or its window menu does it.
      kwin_script <<<"$kwin_windows.forEach(function (c) { if (c.caption.indexOf('信息') === 0) c.minimized = true; });"
      how="KWin's minimise"
    fi
    # Refused by a new mapping of the box: a second toplevel of that title.
    boxes_mapped() { grep -c 'xdg_toplevel[@#][0-9]*\.set_title("信息：")' "$work/program1.log"; }
    mapped_again() { [ "$(boxes_mapped)" -ge 2 ]; }
    # Either answer takes its time; "not mapped again" only counts once KWin has both minimised.
    minimise_answered() {
      mapped_again || { [ "$mode" != mutter-wayland ] && [ "$(kwin_states)" = "window=minimised box=minimised" ]; }
    }
    wait_until 30 minimise_answered || true
    if mapped_again; then
      echo "$mode: $how minimised the box alone; the program mapped it again"
    elif [ "$mode" = mutter-wayland ]; then
      fail "$how: the box was not mapped again ($(boxes_mapped) times mapped)"
    else
      # KWin 6 minimises a modal dialog together with its window, and brings
      # both back when the window is activated, as its taskbar entry does.
      states="$(kwin_states)"
      [ "$states" = "window=minimised box=minimised" ] ||
        fail "$how: the box was not mapped again, and KWin has $states"
      echo "$mode: $how took the window with the box (both minimised)"
      kwin_script <<<"$kwin_windows.forEach(function (c) { if (c.caption.indexOf('Quellmar') === 0) workspace.activeWindow = c; });"
      how="activating the window"
    fi
    wait_until 30 box_rect "$work/before-box.png" >/dev/null || fail "$how left the box minimised"
    if [ "$mode" = kwin-wayland ]; then
      states="$(kwin_states)"
      [ "$states" = "window=shown box=shown" ] || fail "after $how KWin has $states"
    fi
    echo "$mode: after $how the box is shown again at $(box_rect "$work/before-box.png" | cut -d' ' -f1,2)"
    xdotool key Return
    wait_until 30 box_gone "$work/before-box.png" || fail "Enter did not close the box"
    echo "$mode: Enter closed the box"
    expect_exit "$app_pid" xdotool key Escape
    echo "$mode: Esc ended the program with status 0"
    start_program 2 "${wayland[@]}" "$program"
    wait_until 30 frame_rect >/dev/null || fail "the window never showed the second time"
    # Alt+F4 closes the active window: the one that has the keyboard.
    wait_until 30 grep -q 'wl_keyboard[@#][0-9]*\.enter(' "$work/program2.log" ||
      fail "the window shown the second time never had the keyboard"
    expect_exit "$app_pid" xdotool key alt+F4
    echo "$mode: Alt+F4 ended the program with status 0"
  }
  # Input events the program `1` has had (its log lists them): pointer moves and entries, or button presses.
  pointer_events() { grep -c -E "wl_pointer[@#][0-9]+\.(${2:-enter|motion})\(" "$work/program$1.log" || true; }
  # `3` (by default 1) more of them in program `2`'s log than the `1` counted before, of kinds `4`.
  pointer_events_after() { [ "$(pointer_events "$2" "${4:-}")" -ge $(($1 + ${3:-1})) ]; }
  # Moves the pointer to x y in the output, from a corner outside every window,
  # and waits until the program has had it come in: what is clicked then is where
  # it is. (Moves within a window mutter, nested, at times passes on late.)
  point_at() {
    local before
    xdotool mousemove --window "$output" 1 1
    before="$(pointer_events 1 enter)"
    xdotool mousemove --window "$output" "$1" "$2"
    wait_until 30 pointer_events_after "$before" 1 1 enter || fail "the pointer moved to $3 never reached the program"
  }
  wait_until 30 frame_rect >/dev/null || fail "the window never showed under $mode"
  # The id is the desktop file's name, which is how a desktop finds the icon and the name.
  desktop_id="$(basename "$(ls "$(dirname "$0")"/../../../data/*.desktop)" .desktop)"
  grep -q "xdg_toplevel[@#][0-9]*\.set_app_id(\"$desktop_id\")" "$work/program1.log" ||
    fail "the window's app id is not $desktop_id: $(grep -o 'set_app_id([^)]*)' "$work/program1.log")"
  echo "$mode: app id $desktop_id, as the desktop file is named"
  read -r fx fy fw fh < <(frame_rect)
  read -r out_w out_h < <(xwininfo -id "$output" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
  if [ "$mode" = kwin-wayland ]; then
    # KWin draws the title bar itself (in its own colours): what is found is the
    # window, down to the credit label's bottom line.
    [ "$fw" -eq 410 ] && [ "$fh" -eq 232 ] || fail "the window is ${fw}x${fh} under $mode"
    echo "$mode: the window ${fw}x${fh} at $fx,$fy on ${out_w}x${out_h}, placed by KWin"
    # (KWin draws the box's title bar itself; its maximise is not Qt's and is turned back
    # like the window's.)
    xdotool mousemove --window "$output" $((fx + 120)) $((fy + 40)) click 1 # into the window
    check_message_box "$fx" "$fy" "$fw" "$fh"
    exit 0
  fi
  # Qt's title bar is 30 pixels high, its borders 3: a 410 x 233 window has a 416 x 266 frame.
  [ "$fw" -eq 416 ] && [ "$fh" -eq 266 ] || fail "the frame is ${fw}x${fh} under $mode"
  echo "$mode: frame ${fw}x${fh} at $fx,$fy on ${out_w}x${out_h}, placed by the compositor"
  # Its maximise button is centred 376 pixels from the frame's left edge, close at 399.
  # What the click brings about is known once a later click into the window has
  # reached the program too: its press and release after those of the first.
  point_at $((fx + 376)) $((fy + 15)) "the maximise button"
  buttons_before="$(pointer_events 1 button)"
  xdotool click 1
  clicked() { pointer_events_after "$buttons_before" 1 "$1" button || ! kill -0 "$app_pid" 2>/dev/null; }
  wait_until 30 clicked 2 || fail "the click on the maximise button never reached the program"
  frame_is_normal() { [ "$(frame_rect | cut -d" " -f3,4)" = "416 266" ]; }
  wait_until 30 frame_is_normal || fail "after maximise the frame is $(frame_rect)"
  read -r fx2 fy2 _ < <(frame_rect)
  point_at $((fx2 + 120)) $((fy2 + 50)) "the window"
  xdotool click 1
  wait_until 30 clicked 4 || fail "the click into the window after the maximise button never reached the program"
  kill -0 "$app_pid" 2>/dev/null || fail "a click on the maximise button ended the program"
  frame_is_normal || fail "after maximise and a click into the window the frame is $(frame_rect)"
  echo "$mode: maximise refused, the window still 410x233 (frame at $fx2,$fy2, was $fx,$fy)"
  check_box_maximise $((fx2 + 120)) $((fy2 + 50))
  if [ "$mode" = weston ]; then
    expect_exit "$app_pid" xdotool key --window "$output" Escape
    echo "$mode: Esc ended the program with status 0"
  else
    check_message_box "$fx2" "$fy2" 416 266
  fi
  exit 0
fi

# --- X11, with or without a window manager.
# What the bus starts on demand (KWin's kglobalaccel) finds the display.
[ -z "${QUELLMAR_E2E_BUS:-}" ] || dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR
case "$mode" in
  openbox) openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
  kwin)
    # KWin 6's keys come from a daemon that the session starts (KWin 5's was started by the bus).
    for daemon in /usr/lib/*/libexec/kglobalacceld; do
      [ ! -x "$daemon" ] || { "$daemon" >"$work/kglobalacceld.log" 2>&1 & pids+=($!); }
    done
    kwin_x11 --replace >"$work/wm.log" 2>&1 & ;;
  mutter) mutter --x11 --replace --sm-disable >"$work/wm.log" 2>&1 & ;;
esac
wm=false
if [ -n "${inner_display:-}" ]; then
  # The compositor manages XWayland's windows; keys still go through the compositor.
  wm=true
  export DISPLAY="$inner_display"
  [ -z "$inner_xauthority" ] || export XAUTHORITY="$inner_xauthority"
  xdotool() {
    if [ "$1" = key ]; then
      DISPLAY="$outer_display" XAUTHORITY= command xdotool "$@"
    else
      command xdotool "$@"
    fi
  }
  wait_until 30 xdpyinfo >/dev/null 2>&1 || fail "XWayland at $DISPLAY did not answer: $(tail -n 5 "$work/compositor.log")"
  screen_w="$(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1]}')"
  screen_h="$(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[2]}')"
elif [ "$mode" != plain ]; then
  wm=true
  pids+=($!)
  wait_for_window_manager "$mode" "$work/wm.log"
fi

start_program 1 "$program"
window="$(program_window '^Quellmar')" || fail "no window"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"

# x y width height of the client area, and of its frame; nothing (status 1)
# while the window manager is framing the window anew, when xwininfo finds no
# frame to query.
client_geometry() {
  local info
  info="$(xwininfo -id "$1" 2>/dev/null)" || return 1
  awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}' <<<"$info"
}
frame_geometry() {
  local client extents x y w h l r t b
  client="$(client_geometry "$1")" || return 1
  extents="$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null)" && [[ "$extents" == *=* ]] || return 1
  read -r x y w h <<<"$client"
  IFS=', ' read -r l r t b <<<"${extents#*= }"
  echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}
# The geometry of `1` once the window manager has stopped moving it.
settled_frame() { wait_stable 30 frame_geometry "$1"; }

# Twice the distance of frame `1`'s centre ("x y w h") from that of the area x y w h.
twice_off_centre() {
  local x y w h
  read -r x y w h <<<"$1"
  echo $((2 * x + w - 2 * $2 - $4)) $((2 * y + h - 2 * $3 - $5))
}
# Twice an offset `1` `2` within `3` pixels.
near() { [ "${1#-}" -le $((2 * $3)) ] && [ "${2#-}" -le $((2 * $3)) ]; }
# Window `1`'s frame within `6` pixels of the centre of the area `2`-`5`.
centred_on() {
  local frame dx dy
  frame="$(frame_geometry "$1")" || return 1
  read -r dx dy < <(twice_off_centre "$frame" "$2" "$3" "$4" "$5")
  near "$dx" "$dy" "$6"
}
# The window manager has handled every request sent to it before: it has set,
# and taken off again, a state asked for after them (it handles them in order).
wm_caught_up() {
  local state="xprop -id $1 _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE"
  wmctrl -i -r "$1" -b add,above
  wait_until 30 bash -c "$state" || fail "the window manager never set a state asked for: $(xprop -id "$1" _NET_WM_STATE)"
  wmctrl -i -r "$1" -b remove,above
  wait_until 30 bash -c "! $state" || fail "the window manager never took a state off: $(xprop -id "$1" _NET_WM_STATE)"
}
if $wm; then
  wait_until 30 bash -c "xprop -id $window _NET_FRAME_EXTENTS | grep -q =" || fail "no frame extents"
  # A window manager that frames the window only once it is mapped (KWin) has
  # it moved to the centre then.
  wait_until 30 centred_on "$window" 0 0 "$screen_w" "$screen_h" 1 || true
  frame="$(settled_frame "$window")" || fail "the window's frame never held still"
  read -r fx fy fw fh <<<"$frame"
  read -r dx dy < <(twice_off_centre "$frame" 0 0 "$screen_w" "$screen_h")
  echo "$mode: frame ${fw}x${fh} at $fx,$fy, off centre by $((dx / 2)),$((dy / 2))"
  near "$dx" "$dy" 1 || fail "the frame is not centred"

  before="$(wait_stable 30 client_geometry "$window")" || fail "the window never held still"
  if [ "$mode" = openbox ]; then
    # Where openbox draws a maximise button (disabled for this window).
    xdotool mousemove $((fx + fw - 27)) $((fy + 9)) click 1
  fi
  wmctrl -i -r "$window" -b add,fullscreen
  wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
  wm_caught_up "$window"
  # The program may have turned a granted request back: by now, or soon.
  unchanged() { [ "$(client_geometry "$window")" = "$before" ]; }
  wait_until 30 unchanged ||
    fail "maximise or full screen moved or resized the window: $(client_geometry "$window"), was $before"
  echo "$mode: maximise and full-screen requests left the window at $before"
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
fi

# xclip stays behind to serve what it was given, so it must not hold the
# output of a command substitution open.
# Pastes `name` into the empty name field, calculates with Enter and prints the
# report as the clipboard holds it; the focus is back in the name field after.
report_for() {
  printf '%s' "$1" | xclip -selection clipboard >/dev/null 2>&1
  xdotool key ctrl+v Return
  xdotool key Tab Tab # name field -> button -> result field
  printf "" | xclip -selection clipboard >/dev/null 2>&1
  xdotool key ctrl+a ctrl+c
  copied_report() { [[ "$(xclip -selection clipboard -o 2>/dev/null)" == 姓名："$1"* ]]; }
  wait_until 30 copied_report "$1" || true # what was copied instead tells the fault
  xclip -selection clipboard -o 2>/dev/null || true
  xdotool key shift+Tab shift+Tab ctrl+a BackSpace
}

expected_abc="$(expected_report abc)"
expected_zhang="$(expected_report 张三)"
actual="$(report_for abc)"
[ "$actual" = "$expected_abc" ] || fail "report for abc was: $actual"
actual="$(report_for 张三)"
[ "$actual" = "$expected_zhang" ] || fail "report for 张三 was: $actual"
echo "$mode: reports for abc and 张三 match"

# An empty name: the message box, modal, in front of the window it blocks.
xdotool key Return
box="$(program_window '^信息：$' 30)" || fail "no message box"
if $wm; then
  wait_until 30 bash -c "xprop -id $box _NET_FRAME_EXTENTS | grep -q =" || fail "box has no frame"
  frame="$(settled_frame "$window")" || fail "the window's frame never held still"
  read -r fx fy fw fh <<<"$frame"
  wait_until 30 centred_on "$box" "$fx" "$fy" "$fw" "$fh" 2 || true
  box_frame="$(settled_frame "$box")" || fail "the message box's frame never held still"
  read -r bx by bw bh <<<"$box_frame"
  read -r dx dy < <(twice_off_centre "$box_frame" "$fx" "$fy" "$fw" "$fh")
  echo "$mode: message box frame ${bw}x${bh} at $bx,$by, off the window's centre by $((dx / 2)),$((dy / 2))"
  near "$dx" "$dy" 2 || fail "the message box is not centred on the window"
  xprop -id "$box" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$window")" ||
    fail "the message box is not transient for the window"
  xdotool windowactivate "$window" 2>/dev/null || true
  wm_caught_up "$window"
  active_window() { xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //'; }
  box_active() { [ "$(($(active_window)))" -eq "$box" ]; }
  wait_until 30 box_active ||
    fail "activating the window did not bring the box forward: $(active_window) is active, the box is $(printf '0x%x' "$box")"
  echo "$mode: activating the blocked window keeps the message box in front"

  # Minimising the box alone: refused, or the window goes with it; either way
  # activating the window brings both back with the box in front.
  xdotool windowminimize "$box" 2>/dev/null || true
  wm_caught_up "$window"
  wm_state() { xprop -id "$1" WM_STATE | awk '/window state/ {print $3}'; }
  # Refused by the program (it shows the box again) takes a moment more.
  not_minimised_alone() { [ "$(wm_state "$box")" = Normal ] || [ "$(wm_state "$window")" = Iconic ]; }
  wait_until 30 not_minimised_alone ||
    fail "the box was minimised alone (box $(wm_state "$box"), window $(wm_state "$window"))"
  box_state="$(wm_state "$box")" window_state="$(wm_state "$window")"
  wmctrl -i -a "$window"
  wait_until 30 bash -c "xprop -id $box WM_STATE | grep -q Normal && xprop -root _NET_ACTIVE_WINDOW | grep -q $(printf '0x%x' "$box")" ||
    fail "after minimising the box, activating the window did not bring the box back in front"
  echo "$mode: minimising the box: box $box_state, window $window_state; both back with the window"
fi
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || xdotool windowfocus --sync "$box"
xdotool key Return
wait_until 30 bash -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable" || fail "Enter did not close the box"

xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
expect_exit "$app_pid" xdotool key Escape
echo "$mode: Esc ended the program with status 0"

# KWin's keys (Alt+F4 among them) are grabbed by kglobalaccel, which it starts.
alt_f4_ready() {
  [ "$mode" != kwin ] || dbus-send --session --print-reply --dest=org.kde.kglobalaccel \
    /component/kwin org.kde.kglobalaccel.Component.shortcutNames 2>/dev/null | grep -q '"Window Close"'
}
if $wm; then
  wait_until 60 alt_f4_ready || fail "KWin's shortcuts never came"
  start_program 2 "$program"
  window="$(program_window '^Quellmar')" || fail "no window the second time"
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  expect_exit "$app_pid" xdotool key alt+F4
  echo "$mode: Alt+F4 ended the program with status 0"
else
  # The display goes away under the running program: one line, status 1, no core.
  start_program 3 "$program"
  program_window '^Quellmar' >/dev/null || fail "no window the second time"
  kill "$xvfb_pid"
  status=0
  wait "$app_pid" || status=$?
  xvfb_pid=""
  [ "$status" -eq 1 ] || fail "losing the display ended the program with status $status"
  [ "$(wc -l <"$work/program3.log")" -eq 1 ] && grep -q 'connection to the display was lost' "$work/program3.log" ||
    fail "losing the display printed: $(cat "$work/program3.log")"
  echo "plain: losing the display: one line, status 1"
fi
