#!/usr/bin/env bash
# Builds the Debian package and checks it the way a desktop user meets it:
# validators on the installed files, lintian on the package, then the package
# installed and its program started under Xvfb with the right title and icon.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/xvfb-session.sh
build="${1:-build/default}"
app_id=org.quellmar.Quellmar

cmake --build "$build" --target package
deb="$(ls "$build"/quellmar_*.deb)"

work="$(mktemp -d)"
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

echo "== desktop-file-validate and appstreamcli on the installed files"
DESTDIR="$work/staged" cmake --install "$build" --prefix /usr >/dev/null
desktop-file-validate "$work/staged/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$work/staged/usr/share/metainfo/$app_id.metainfo.xml"

echo "== lintian"
lintian_out="$(lintian --allow-root "$deb" 2>&1 || true)"
printf '%s\n' "$lintian_out"
if printf '%s\n' "$lintian_out" | grep -q '^E:'; then echo "lintian reports errors"; exit 1; fi

echo "== install"
if [ "$(id -u)" -eq 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --reinstall "$(realpath "$deb")" >/dev/null
  program=/usr/bin/quellmar
else
  dpkg -x "$deb" "$work/root"  # a scratch root: no rights needed, dependencies already here
  program="$work/root/usr/bin/quellmar"
  export XDG_DATA_DIRS="$work/root/usr/share:${XDG_DATA_DIRS:-/usr/share}"
fi

echo "== start the installed program"
start_xvfb "$work"
"$program" &
app_pid=$!
window="$(xdotool search --sync --onlyvisible --name '^Quellmar')"
title="$(xdotool getwindowname "$window")"
[ "$title" = "Quellmar 作者：Wessom" ] || { echo "wrong title: $title"; exit 1; }
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (' || { echo "the window has no icon"; exit 1; }
# On X11 the desktop entry finds its window by WM_CLASS (StartupWMClass=quellmar).
xprop -id "$window" WM_CLASS | grep -q '"quellmar"' || { echo "the window's WM_CLASS is wrong"; exit 1; }
xdotool windowfocus --sync "$window" key Escape
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || { echo "the installed program ended with status $status"; exit 1; }
echo "installed package: title, icon and WM_CLASS right; Esc ended it with status 0"

if [ "$(id -u)" -eq 0 ]; then apt-get remove -y -q quellmar >/dev/null; fi
