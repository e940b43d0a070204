#!/usr/bin/env bash
# Makes the screenshots in docs/ from a build in build/default.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/xvfb-session.sh
build=build/default
preview="$build/ui/skin/tests/skin_preview"
fonts="$(pwd)/$build/ui/fonts"

QUELLMAR_SCREENSHOT_NAME=张三 bash scripts/screenshot.sh docs/window.png '^Quellmar' "$build/app/quellmar"
bash scripts/screenshot.sh docs/window-blue.png '^Quellmar' "$preview" 1 张三
bash scripts/screenshot.sh docs/window-olive-green.png '^Quellmar' "$preview" 2 Alice
bash scripts/screenshot.sh docs/window-silver.png '^Quellmar' "$preview" 3 Wessom
bash scripts/screenshot.sh docs/message-box.png '^信息：$' "$preview" 1 ""

# The window's own drawing with one Chinese face each, and at a fractional scale.
grab() {
  local out="$1"
  shift
  env QT_QPA_PLATFORM=offscreen QUELLMAR_PREVIEW_GRAB="$out" "$@" "$preview" 1 张飞
  echo "wrote $out"
}
grab docs/window-uming.png FONTCONFIG_FILE="$fonts/fonts-uming.conf"
grab docs/window-noto-cjk.png FONTCONFIG_FILE="$fonts/fonts-noto.conf"
grab docs/window-scale-1.5.png FONTCONFIG_FILE="$fonts/fonts-noto.conf" QT_SCALE_FACTOR=1.5
grab docs/window-scale-2.png QT_SCALE_FACTOR=2

work="$(mktemp -d)"
pids=()
trap 'kill "${pids[@]}" ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT

# Under openbox: the frame as the window manager draws it.
start_xvfb "$work"
start_openbox "$work/openbox.log"
pids+=("$wm_pid")
"$preview" 1 张三 &
pids+=($!)
window="$(wait_for_window '^Quellmar')"
sleep 1.5
import -window "$window" -frame docs/window-openbox.png
echo "wrote docs/window-openbox.png"
kill "${pids[@]}" "$xvfb_pid"
wait 2>/dev/null || true
pids=()

# Under weston, a Wayland client with the title bar Qt draws for it.
start_xvfb "$work"
chmod 700 "$work"
weston --backend=x11-backend.so --socket=quellmar-docs --width=800 --height=500 --idle-time=0 \
  >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$work/quellmar-docs" ] && break; sleep 0.1; done
WAYLAND_DISPLAY=quellmar-docs QT_QPA_PLATFORM=wayland "$preview" 1 张三 &
pids+=($!)
sleep 3
output="$(xwininfo -root -children | awk '/"Weston Compositor/ {print $1; exit}')"
import -window "$output" docs/window-weston.png
echo "wrote docs/window-weston.png"
