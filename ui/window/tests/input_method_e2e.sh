#!/usr/bin/env bash
# The name field with a pinyin input method really running, typed at with xdotool:
#   input_method_e2e.sh PROGRAM fcitx5|ibus [x11|weston|kwin|mutter]
# Ctrl+A during a composition makes what the field shows part of the name and
# selects it, and Enter then calculates that name; space picks the first
# candidate; Esc during a composition ends the composition, not the program.
# With weston, kwin or mutter the program is a Wayland client of that
# compositor nested in Xvfb; the clipboard is not shared with X there, so the
# field and the report are read from screenshots. Exits 77 (skipped) when the
# input method or a tool is not installed; one that does not start fails the test.
set -euo pipefail
program="$1"
method="$2"
compositor="${3:-x11}"
. "$(dirname "$0")/../../../scripts/xvfb-session.sh"
. "$(dirname "$0")/../../../tests/expected_reports.sh"

tools=(Xvfb xdotool xclip import dbus-run-session dbus-send dbus-update-activation-environment python3)
case "$method" in
  fcitx5) tools+=(fcitx5 fcitx5-remote) ;;
  ibus) tools+=(ibus-daemon ibus) ;;
  *) echo "usage: $0 PROGRAM fcitx5|ibus [x11|weston|kwin|mutter]" >&2; exit 2 ;;
esac
case "$compositor" in
  x11) ;;
  weston | mutter) tools+=("$compositor" xwininfo) ;;
  kwin) tools+=(kwin_wayland xwininfo) ;;
  *) echo "usage: $0 PROGRAM fcitx5|ibus [x11|weston|kwin|mutter]" >&2; exit 2 ;;
esac
require_tools "${tools[@]}"
plugin="$(find /usr/lib/*/qt6/plugins/platforminputcontexts -name "lib${method}*platforminputcontextplugin.so" 2>/dev/null | head -n 1)"
[ -n "$plugin" ] || skip_missing "Qt has no $method plugin"

if [ -z "${QUELLMAR_IM_SESSION:-}" ]; then
  export QUELLMAR_IM_SESSION=1
  exec dbus-run-session -- bash "$0" "$@"
fi

work="$(mktemp -d)"
pids=()
cleanup() {
  [ "$method" != ibus ] || ibus exit >/dev/null 2>&1 || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  # ibus's engine may still be writing its cache into the private home as it ends.
  wait_until 30 rm -rf "$work" 2>/dev/null || rm -rf "$work"
}
trap cleanup EXIT
fail() {
  exec >&2
  echo "FAIL ($method): $*"
  cat "$work"/program*.log 2>/dev/null; tail -n 5 "$work/compositor.log" 2>/dev/null; grep -v "^I" "$work/im.log" | tail -n 20 || true
  exit 1
}
start_xvfb "$work"
chmod 700 "$work"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
# What the bus starts on demand finds the display and the private home.
dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR HOME XDG_CONFIG_HOME
mkdir -p "$XDG_CONFIG_HOME/fcitx5"

program_env=()
if [ "$compositor" != x11 ]; then
  case "$compositor" in
    weston)
      printf '[core]\nidle-time=0\n[shell]\npanel-position=none\n' >"$work/weston.ini"
      weston --config="$work/weston.ini" --backend=x11-backend.so --socket=quellmar-im \
        --width=1024 --height=720 >"$work/compositor.log" 2>&1 &
      output_title="Weston Compositor" ;;
    kwin)
      # (A copy: the file capability of kwin_wayland stops it in a container.)
      cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
      "$work/kwin_wayland" --x11-display "$DISPLAY" --socket quellmar-im --no-lockscreen \
        --width 1024 --height 768 >"$work/compositor.log" 2>&1 &
      output_title="KDE Wayland Compositor" ;;
    mutter)
      MUTTER_DEBUG_DUMMY_MODE_SPECS=1024x768 mutter --nested --wayland --wayland-display=quellmar-im \
        --sm-disable >"$work/compositor.log" 2>&1 &
      output_title="mutter" ;;
  esac
  pids+=($!)
  wait_until 60 test -S "$work/quellmar-im" || did_not_start "$compositor" "$work/compositor.log"
  output_window() { xwininfo -root -children | awk -v t="\"$output_title" 'index($0, t) {print $1; exit}'; }
  output_shown() { [ -n "$(output_window)" ]; }
  wait_until 30 output_shown || did_not_start "$compositor's output window" "$work/compositor.log"
  output="$(output_window)"
  # As in a Wayland session: the input method started with the display, whose
  # name tells Qt's ibus plugin where to find its bus.
  export WAYLAND_DISPLAY=quellmar-im
  dbus-update-activation-environment WAYLAND_DISPLAY
  # In a sanitizer build, Qt's Wayland plugin and libwayland-client leak a little at exit
  # from a plugin already unloaded, which no suppression can name; leaks are checked elsewhere.
  program_env=(QT_QPA_PLATFORM=wayland ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
fi

case "$method" in
  fcitx5)
    # Pinyin is an add-on of its own (fcitx5-chinese-addons).
    compgen -G '/usr/lib/*/fcitx5/libpinyin.so' >/dev/null || skip_missing "fcitx5's pinyin is not installed"
    # English keyboard and pinyin; pinyin is switched on for the window below.
    # (Pinyin does not load without the punctuation add-on.)
    printf '%s\n' '[Groups/0]' 'Name=Default' 'Default Layout=us' 'DefaultIM=pinyin' \
      '[Groups/0/Items/0]' 'Name=keyboard-us' '[Groups/0/Items/1]' 'Name=pinyin' \
      '[GroupOrder]' '0=Default' >"$XDG_CONFIG_HOME/fcitx5/profile"
    fcitx5 --disable=all --enable=pinyin,xcb,dbus,dbusfrontend,keyboard,punctuation,classicui >"$work/im.log" 2>&1 &
    pids+=($!)
    # Asked before it has its name on the bus, fcitx5-remote would start a second one.
    wait_until 30 bash -c 'dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
      org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2>/dev/null | grep -q true' ||
      did_not_start fcitx5 "$work/im.log"
    switch_on() { fcitx5-remote -s pinyin && [ "$(fcitx5-remote -n)" = pinyin ]; }
    im_module=fcitx
    ;;
  ibus)
    # Not as a daemon: its end is waited for before its files go.
    ibus-daemon --panel=disable --xim=false >"$work/im.log" 2>&1 &
    pids+=($!)
    # The engine is a package of its own (ibus-libpinyin).
    [ -e /usr/share/ibus/component/libpinyin.xml ] || skip_missing "ibus's libpinyin engine is not installed"
    wait_until 60 bash -c 'ibus list-engine 2>/dev/null | grep -q libpinyin' || did_not_start ibus "$work/im.log"
    # The engine every new input context starts with. (Its command's status
    # says nothing: it fails when it has worked.)
    switch_on() {
      ibus engine libpinyin >/dev/null 2>&1 || true
      [ "$(ibus engine 2>/dev/null)" = libpinyin ]
    }
    wait_until 30 switch_on || fail "ibus would not take pinyin"
    im_module=ibus
    ;;
esac

env "${program_env[@]}" QT_IM_MODULE="$im_module" "$program" 2>"$work/program.log" &
app_pid=$!
pids+=("$app_pid")
if [ "$compositor" != x11 ]; then
  # The window's inside, found in the compositor's output by the skin's dialog
  # colour (236, 233, 216), which the title bar Qt draws (30 pixels, borders 3)
  # shares; KWin draws its own.
  frame_left=3 frame_top=30
  [ "$compositor" != kwin ] || frame_left=0 frame_top=0
  client_origin() {
    import -window "$output" -depth 8 ppm:- 2>/dev/null | python3 -c '
import sys
parts = sys.stdin.buffer.read().split(maxsplit=4)
w, h, data = int(parts[1]), int(parts[2]), parts[4]
face = bytes((236, 233, 216))
rows = [y for y in range(h) if data[y * w * 3:(y + 1) * w * 3].count(face) >= 300]
if not rows:
    sys.exit(1)
middle = data[(rows[0] + 100) * w * 3:(rows[0] + 101) * w * 3]
x = next(x for x in range(w) if middle[x * 3:x * 3 + 3] == face)
print(x + int(sys.argv[1]), rows[0] + int(sys.argv[2]))' "$frame_left" "$frame_top"
  }
  wait_until 30 client_origin >/dev/null || fail "no window"
  # Where it stays once the compositor has placed it.
  placed="$(wait_stable 30 client_origin)" || fail "the window kept moving: now at $(client_origin)"
  read -r origin_x origin_y <<<"$placed"
  window="$output"
  xdotool windowfocus "$output"
  # A click into the window for the keyboard, then the pointer (drawn into the output) out of it.
  xdotool mousemove --window "$output" $((origin_x + 120)) $((origin_y + 5)) click 1
  xdotool mousemove --window "$output" $((origin_x + 450)) $((origin_y + 250))
else
  origin_x=0 origin_y=0
  window="$(wait_for_window '^Quellmar')" || fail "no window"
  xdotool windowfocus --sync "$window"
fi
wait_until 30 switch_on || fail "$method would not switch to pinyin"

# How much the name field's inside has drawn on it, with the caret off: the
# least of three looks 0.35 s apart, at least one of which falls between the
# caret's blinks. 0 is an empty field.
field_ink() {
  local least="" ink
  for look in 1 2 3; do
    ink="$(import -window "$window" -crop 124x22+$((origin_x + 76))+$((origin_y + 19)) +repage png:- 2>/dev/null |
      convert png:- -fill black +opaque white -format '%[fx:int(w*h*(1-mean)+0.5)]' info:)" ||
      return 1
    if [ -z "$least" ] || [ "$ink" -lt "$least" ]; then least="$ink"; fi
    [ "$look" -lt 3 ] && sleep 0.35
  done
  echo "$least"
}
# Something is in the field and no longer changes: the input method has shown what was typed.
settled() {
  local before after
  before="$(field_ink)"
  after="$(field_ink)"
  [ "$before" = "$after" ] && [ "$before" -gt 0 ]
}
field_is_empty() { [ "$(field_ink)" -eq 0 ]; }
# (xclip stays behind to serve the clipboard: it must not hold this output open.)
copied() {
  printf "" | xclip -selection clipboard >/dev/null 2>&1
  xdotool key ctrl+c
  clipboard_filled() { [ -n "$(xclip -selection clipboard -o 2>/dev/null)" ]; }
  wait_until 30 clipboard_filled || true # an empty copy tells the fault
  xclip -selection clipboard -o 2>/dev/null || true
}
# The report for `name` as the clipboard has it, the score from MD5 by Python.
report_scored_by_python() {
  local score_and_verdict
  score_and_verdict="$(python3 - "$1" <<'PY'
import hashlib, sys
name = sys.argv[1]
byte = hashlib.md5(name.encode("gbk")).digest()[0]
score = int(byte / 2.55 + 0.5)
tens = ["你的人品前所未有的低，我已经对你无语了。", "唉，你人品真差，每天都掉进粪池吧？",
        "你的人品这么差，干坏事了没？老实交代！", "说，Marivel和你什么关系。。", "继续努力，你的人品还差一点。。",
        "嗯。。。你的人品不是很差，也不是很好。", "哟，昨天在马路边捡到一块钱了吧，赶快去交给警察叔叔。",
        "你的人品还有提升的空间。", "不错，不错，你考试作弊应该不会被发现。", "黑，你开车闯红灯不会被罚款啦！"]
verdict = {0: "弱弱的问一句：你还有人品吗？", 100: "哇！快去买彩票，包你中奖。"}.get(score) or tens[score // 10]
print(f"{score}\t{verdict}", end="")
PY
)" || return 1
  laid_out_report "$1" "${score_and_verdict%%$'\t'*}" "${score_and_verdict#*$'\t'}"
}
report() {
  xdotool key Tab Tab ctrl+a # to the result field
  copied
  xdotool key shift+Tab shift+Tab ctrl+a BackSpace
}
# Back in the name field, emptied.
clear_name() { wait_until 30 field_is_empty || fail "the name field was not emptied"; }
compose() {
  xdotool type --delay 80 "$1"
  wait_until 30 settled || fail "the composition of '$1' never showed"
}
wait_until 30 field_is_empty || fail "the name field is not empty at the start"
# The calculate button as drawn without the focus and with it (its focus frame):
# a Tab that has reached the program shows.
button_look() {
  import -window "$window" -crop 80x32+$((origin_x + 249))+$((origin_y + 13)) +repage ppm:- 2>/dev/null | md5sum
}
unfocused_button="$(wait_stable 30 button_look)" || fail "the calculate button was never drawn still"
xdotool key Tab
button_changed() { [ "$(button_look)" != "$unfocused_button" ]; }
wait_until 30 button_changed || fail "Tab never gave the calculate button the focus"
focused_button="$(wait_stable 30 button_look)" || fail "the focused calculate button was never drawn still"
xdotool key shift+Tab
button_is() { [ "$(button_look)" = "$1" ]; }
wait_until 30 button_is "$unfocused_button" || fail "Shift+Tab never took the focus back to the name field"

# What each shows while composing "zhang".
case "$method" in
  fcitx5) shown=zhang ;; # fcitx5's pinyin shows the letters typed
  ibus) shown=章 ;;      # ibus's shows its first guess
esac

if [ "$compositor" != x11 ]; then
  # The report as drawn, once it has ink and no longer changes.
  report_png() {
    import -window "$window" -crop 300x120+$((origin_x + 50))+$((origin_y + 60)) +repage "$1" 2>/dev/null
  }
  report_look() {
    report_png "$work/report.png" &&
      [ "$(convert "$work/report.png" -fill black +opaque white -format '%[fx:int(w*h*(1-mean)+0.5)]' info:)" -gt 200 ] &&
      convert "$work/report.png" ppm:- | md5sum
  }
  report_drawn() { wait_stable 30 report_look >/dev/null; }
  # Calculates with Enter and keeps the report drawn as `1`, then empties the name.
  calculate_into() {
    xdotool key Return
    report_drawn || fail "no report after Enter"
    cp "$work/report.png" "$1"
    xdotool key ctrl+a BackSpace
    clear_name
  }

  # (The field's selection and fcitx5's composition are drawn alike.) Selected
  # and no longer composed, the name goes with one BackSpace. (That Ctrl+A did
  # not empty the field instead is shown below.)
  compose zhang
  xdotool key ctrl+a BackSpace
  wait_until 30 field_is_empty || fail "after Ctrl+A during the composition BackSpace left something"
  compose zhang
  xdotool key ctrl+a
  calculate_into "$work/after-ctrl-a.png"
  # The same name, committed by the input method itself: fcitx5 commits the
  # letters with Enter, ibus its first guess with space.
  compose zhang
  case "$method" in
    fcitx5) xdotool key Return ;;
    ibus) xdotool key space ;;
  esac
  wait_until 30 settled || fail "the input method committed nothing"
  committed_look="$(field_ink)"
  calculate_into "$work/committed.png"
  cmp -s <(convert "$work/after-ctrl-a.png" ppm:-) <(convert "$work/committed.png" ppm:-) ||
    fail "Enter after Ctrl+A calculated another name than '$shown'"
  echo "$method ($compositor): Enter then calculated '$shown', as when the input method commits it"
  # What Ctrl+A left in the field is seen once End, pressed after it, has taken
  # the selection off: the name as the input method commits it.
  compose zhang
  xdotool key ctrl+a End
  looks_committed() { [ "$(field_ink)" = "$committed_look" ]; }
  wait_until 30 looks_committed ||
    fail "after Ctrl+A during the composition and End the field has $(field_ink) dark pixels, the committed name $committed_look"
  echo "$method ($compositor): Ctrl+A during the composition kept it in the field and selected it"
  xdotool key ctrl+a BackSpace
  clear_name
else
  # Ctrl+A during a composition, then Enter.
  compose zhang
  xdotool key ctrl+a
  selected="$(copied)"
  echo "$method: after Ctrl+A during the composition the field holds and selects '$selected'"
  [ "$selected" = "$shown" ] || fail "Ctrl+A selected '$selected', the field showed '$shown'"
  xdotool key Return
  actual="$(report)"
  [ "$actual" = "$(report_scored_by_python "$shown")" ] || fail "Enter after Ctrl+A gave: $actual"
  echo "$method: Enter then calculated '$shown'"
  clear_name

  # Space takes the first candidate, Enter calculates it. Which character comes
  # first depends on the release's dictionary: what counts is that a character,
  # not the letters, went into the field, and that this is what is calculated.
  compose zhang
  xdotool key space
  wait_until 30 settled || fail "space left no name"
  xdotool key ctrl+a
  first="$(copied)"
  [ -n "$first" ] && [[ "$first" != *[a-z]* ]] || fail "space committed '$first', not a candidate"
  xdotool key Return
  actual="$(report)"
  [ "$actual" = "$(report_scored_by_python "$first")" ] || fail "space and Enter after '$first' gave: $actual"
  echo "$method: space committed $first, and Enter calculated it"
  clear_name
fi

# Esc during a composition ends the composition; the next Esc the program.
compose zhang
xdotool key Escape
wait_until 30 field_is_empty || fail "Esc left the composition in the field"
# The program outlived that Esc once a key after it has reached it: Tab, which
# gives the button the focus (and Esc ends the program from any control).
xdotool key Tab
if ! wait_until 30 button_is "$focused_button"; then
  kill -0 "$app_pid" 2>/dev/null || fail "Esc during a composition ended the program"
  fail "Tab after Esc during a composition never gave the calculate button the focus"
fi
xdotool key Escape
wait_until 30 bash -c "! kill -0 $app_pid 2>/dev/null" || fail "Esc did not end the program"
status=0
wait "$app_pid" || status=$?
[ "$status" -eq 0 ] || fail "Esc ended the program with status $status"
echo "$method: Esc ended the composition, then the program with status 0"
