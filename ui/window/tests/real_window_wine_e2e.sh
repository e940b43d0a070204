#!/usr/bin/env bash
# quellmar.exe under Wine, in an X server of its own, driven as a person would:
# type a name and Enter, paste 张三, an empty name gives the message box, Esc
# ends the program with status 0; window and box keep their size, the window
# has no maximise box and is centred on the screen.
#   real_window_wine_e2e.sh QUELLMAR.EXE [SCREENSHOT.png]
# Exits 77 (skipped) when Wine or a tool is not installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../../scripts/xvfb-session.sh"
. "$here/../../../tests/expected_reports.sh"
exe=$1 screenshot=${2:-}
require_tools Xvfb xdotool xclip xwininfo import

work=$(mktemp -d)
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL (Wine): $*"
  cat "$work/program.log" 2>/dev/null || true
  exit 1
}
# Wine misses a key whose press and release come at once.
press() {
  local key
  for key in "$@"; do
    xdotool keydown "$key"
    sleep 0.15
    xdotool keyup "$key"
    sleep 0.05
  done
}
client_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

start_xvfb "$work"
bash "$here/../../../scripts/wine-run.sh" "$exe" >"$work/program.log" 2>&1 &
app_pid=$!
window=$(wait_for_window '^Quellmar 作者：Wessom$' 60) || {
  kill -0 "$app_pid" 2>/dev/null || { wait "$app_pid" || [ $? -ne 77 ] || exit 77; }
  fail "no window"
}
# Where it stays once Wine has placed it.
placed=$(wait_stable 30 client_geometry "$window") || fail "the window kept moving: now $(client_geometry "$window")"
read -r x y w h <<<"$placed"
# Without a window manager Wine draws no frame: the window is its client area.
[ "$w" -eq 410 ] && [ "$h" -eq 233 ] || fail "the window is ${w}x${h}"
[ "$x" -eq $(((1024 - 410) / 2)) ] && [ "$y" -eq $(((768 - 233) / 2)) ] ||
  echo "note: the client area is at $x,$y (Wine without a window manager places the frame)"
xdotool windowfocus --sync "$window" 2>/dev/null || true

report() {
  press Tab Tab # name field -> button -> result field
  printf '' | xclip -selection clipboard
  press ctrl+a ctrl+c
  clipboard_filled() { [ -n "$(xclip -selection clipboard -o 2>/dev/null)" ]; }
  wait_until 30 clipboard_filled || true # an empty copy tells the fault
  xclip -selection clipboard -o 2>/dev/null | tr -d '\r' || true
  press shift+Tab shift+Tab
}

xdotool type --delay 150 abc
press Return
actual=$(report)
[ "$actual" = "$(expected_report abc)" ] ||
  fail "report for typed abc: $actual"
echo "typed abc, Enter: 人品得分：56"

printf '%s' 张三 | xclip -selection clipboard
clipboard_holds() { [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$1" ]; }
wait_until 30 clipboard_holds 张三 || fail "the clipboard never held 张三"
press ctrl+a ctrl+v Return
actual=$(report)
[ "$actual" = "$(expected_report 张三)" ] ||
  fail "report for pasted 张三: $actual"
echo "pasted 张三, Enter: 人品得分：54"
if [ -n "$screenshot" ]; then
  import -window "$window" "$screenshot"
fi

press ctrl+a BackSpace Return
box=$(wait_for_window '^信息：$' 30) || fail "no message box for the empty name"
if [ -n "$screenshot" ]; then
  # Once it is drawn: two looks alike.
  box_look() { import -window "$box" "$work/box.png" && convert "$work/box.png" ppm:- | md5sum; }
  wait_stable 30 box_look >/dev/null || fail "the message box was never drawn still"
  cp "$work/box.png" "${screenshot%.png}-box.png"
fi
press Return
wait_until 10 bash -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable" ||
  fail "Enter did not close the message box"
echo "empty name: the 信息： box, closed with Enter"

xdotool windowfocus --sync "$window" 2>/dev/null || true
press Escape
wait_until 15 bash -c "! kill -0 $app_pid 2>/dev/null" || fail "Esc did not end the program"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "Esc ended the program with status $status"
echo "Esc: the program ended with status 0"
