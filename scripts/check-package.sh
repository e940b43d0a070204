#!/usr/bin/env bash
# Builds the Debian package and checks it the way a desktop user meets it:
# validators on the installed files, lintian on the package, then the package
# installed and its program started under Xvfb with the right title and icon.
# It leaves the system as it found it: the package is installed system-wide
# only by root, only when no quellmar is installed already and nothing else
# would come with it, and it is purged again on any exit; otherwise the
# program runs from the package unpacked into a scratch folder.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/xvfb-session.sh
. tests/expected_reports.sh
build="${1:-build/default}"
app_id=org.quellmar.Quellmar

cmake --build "$build" --target package
# The package just built: an older build tree may still hold one of another release.
deb="$(ls -t "$build"/quellmar_*.deb | head -n 1)"

work="$(mktemp -d)"
installed_here=""
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$installed_here" ] && dpkg --purge quellmar >/dev/null 2>&1 || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

echo "== desktop-file-validate and appstreamcli on the installed files"
DESTDIR="$work/staged" cmake --install "$build" --prefix /usr >/dev/null
desktop-file-validate "$work/staged/usr/share/applications/$app_id.desktop"
# The program has no homepage, and names none: AppStream 1.0 (Debian 13) advises one with a
# warning, while 0.16 (Debian 12) has no such check and refuses to hear of its tag.
appstream_overrides=()
appstreamcli --version | grep -q 'version: 0\.' ||
  appstream_overrides=(--override=url-homepage-missing=info)
appstreamcli validate --no-net "${appstream_overrides[@]}" \
  "$work/staged/usr/share/metainfo/$app_id.metainfo.xml"

echo "== lintian"
lintian_out="$(lintian --allow-root "$deb" 2>&1 || true)"
printf '%s\n' "$lintian_out"
if printf '%s\n' "$lintian_out" | grep -q '^[EW]:'; then echo "lintian reports errors or warnings"; exit 1; fi

echo "== install"
# What apt would do: every dependency must be there to be had.
simulation="$(apt-get install --simulate -q "$(realpath "$deb")" 2>&1)" ||
  { printf '%s\n' "$simulation"; echo "the package's dependencies cannot be met"; exit 1; }
would_install="$(printf '%s\n' "$simulation" | awk '/^Inst /{print $2}' | tr '\n' ' ')"
scratch_because=""
if [ "$(id -u)" -ne 0 ]; then
  scratch_because="not root"
elif dpkg-query -W -f='${Status}' quellmar 2>/dev/null | grep -q 'install ok installed'; then
  scratch_because="a quellmar package is installed already and stays as it is"
elif [ "$would_install" != "quellmar " ]; then
  scratch_because="apt would also install: ${would_install}"
fi
if [ -z "$scratch_because" ]; then
  installed_here=yes
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$(realpath "$deb")" >/dev/null
  program=/usr/bin/quellmar
else
  echo "running from a scratch root: $scratch_because"
  dpkg -x "$deb" "$work/root"
  program="$work/root/usr/bin/quellmar"
  export XDG_DATA_DIRS="$work/root/usr/share:${XDG_DATA_DIRS:-/usr/share}"
fi

echo "== the installed program"
report="$("$program" --report 张三)"
[ "$report" = "$(expected_report 张三)" ] ||
  { echo "wrong report: $report"; exit 1; }
start_xvfb "$work"
"$program" &
app_pid=$!
window="$(wait_for_window '^Quellmar')"
title="$(xdotool getwindowname "$window")"
[ "$title" = "Quellmar 作者：Wessom" ] || { echo "wrong title: $title"; exit 1; }
# The icon's property is waited for as the window is: nothing says it comes before the map.
has_icon() { xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -q 'Icon ('; }
wait_until 30 has_icon ||
  { echo "the window has no icon: $(xprop -id "$window" _NET_WM_ICON 2>&1 | head -c 300)"; exit 1; }
# On X11 the desktop entry finds its window by WM_CLASS (StartupWMClass=quellmar).
xprop -id "$window" WM_CLASS | grep -q '"quellmar"' || { echo "the window's WM_CLASS is wrong"; exit 1; }
xdotool windowfocus --sync "$window" key Escape
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || { echo "the installed program ended with status $status"; exit 1; }
echo "installed package: title, icon and WM_CLASS right; Esc ended it with status 0"

