#!/usr/bin/env bash
# The Windows installer under Wine, in a Wine prefix of the test's own:
#   test-windows-installer.sh PACKAGE.msi FOLDER VERSION [SCREENSHOT.png]
# PACKAGE.msi is the build's installer of VERSION, FOLDER the files it holds. A
# silent install puts the program under Program Files with its Start menu
# shortcut and its Add/Remove Programs entry; the installed program reports and
# opens its window (SCREENSHOT.png shows it); an installer of the same files
# numbered higher replaces it, and the older one then refuses to go over it; a
# silent removal leaves nothing of either behind.
# Exits 77 (skipped) when Wine or a tool is not installed. QUELLMAR_KEEP=1 keeps the
# scratch folder (the Wine prefix, msiexec's last log) to look into.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb-session.sh"
msi=$(realpath "$1") folder=$(realpath "$2") version=$3 screenshot=${4:-}
[ -x /usr/lib/wine/wine64 ] || skip_missing "Wine (wine64) is not installed"
require_tools Xvfb xdotool import msiinfo wixl
[ -f "$msi" ] || { echo "FAIL: no installer $msi: build the windows_msi target first"; exit 1; }

work=$(mktemp -d)
export QUELLMAR_WINEPREFIX=$work/wine
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  WINEPREFIX=$QUELLMAR_WINEPREFIX wineserver -k 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "${QUELLMAR_KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
# No menu entries in the user's desktop for the shortcuts Wine sees made.
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
wine() { bash "$here/wine-run.sh" "$@"; }
msiexec() {
  local log=$work/msiexec.log status=0
  wine msiexec "$@" /qn /l*v "Z:${log//\//\\}" || status=$?
  [ "$status" -eq 0 ] || { echo "msiexec $*: status $status"; tail -n 40 "$log"; return 1; }
}
windows_path() { local p=${1//\//\\}; echo "Z:$p"; }
product_code() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductCode" { print $2 }'; }
uninstall_key() { echo "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1"; }
registry_value() {
  wine reg query "$(uninstall_key "$1")" /v "$2" 2>/dev/null | tr -d '\r' |
    awk -v name="$2" '$1 == name { sub(/^[[:space:]]*[^[:space:]]+[[:space:]]+[^[:space:]]+[[:space:]]+/, ""); print }'
}

product_icons() {
  wine reg query 'HKLM\Software\Classes\Installer\Products' /s /v ProductIcon 2>/dev/null | tr -d '\r' |
    sed -n 's/^[[:space:]]*ProductIcon[[:space:]]*REG_SZ[[:space:]]*//p'
}

# An installer of the same files, numbered higher.
IFS=. read -r major minor patch <<<"$version"
next_version=$major.$minor.$((patch + 1))
cp -a "$folder" "$work/files"
bash "$here/windows-msi.sh" "$work/files" "$next_version" "$work/quellmar-$next_version.msi"
next_msi=$work/quellmar-$next_version.msi
code=$(product_code "$msi") next_code=$(product_code "$next_msi")
[ -n "$code" ] && [ -n "$next_code" ] && [ "$code" != "$next_code" ] || fail "product codes '$code' and '$next_code'"

# A fresh prefix: made here, so that nothing of another test's installs is in it,
# and made before the X server starts: Wine's desktop process, started with the
# first program, draws on the display it finds then, and with one it stays on.
wine wineboot --init >"$work/wineboot.log" 2>&1 || did_not_start "Wine (wineboot --init)" "$work/wineboot.log"
WINEPREFIX=$QUELLMAR_WINEPREFIX wineserver -w
start_xvfb "$work"
drive_c=$QUELLMAR_WINEPREFIX/drive_c
install_dir="$drive_c/Program Files/Quellmar"
# Windows puts a per-machine install's shortcuts in the menu of all users; Wine's
# installer, in the installing user's.
shortcuts() { find "$drive_c/ProgramData" "$drive_c/users" -path '*/Start Menu/Programs/*' -name 'Quellmar*'; }
. "$(dirname "$0")/../tests/expected_reports.sh"
expected_zhang_san=$(expected_report 张三)

installed_as() {
  local version=$1 code=$2 files
  [ -f "$install_dir/quellmar.exe" ] || fail "$version: no quellmar.exe in Program Files\\Quellmar"
  files=$(cd "$install_dir" && find . -type f | LC_ALL=C sort)
  [ "$files" = "$(cd "$folder" && find . -type f | LC_ALL=C sort)" ] ||
    fail "$version: the installed files differ from the installer's"
  [ "$(shortcuts | xargs -rd '\n' -n1 basename)" = "Quellmar 人品计算器.lnk" ] ||
    fail "$version: not one Start menu shortcut 'Quellmar 人品计算器' but: $(shortcuts)"
  [ "$(registry_value "$code" DisplayName)" = Quellmar ] || fail "$version: no Add/Remove Programs entry"
  [ "$(registry_value "$code" DisplayVersion)" = "$version" ] || fail "$version: wrong version in Add/Remove Programs"
  [ "$(registry_value "$code" Publisher)" = "The Quellmar developers" ] || fail "$version: wrong publisher"
  # Add/Remove Programs shows an installer's products with the icon the installer keeps for them.
  icon=$(product_icons | grep -F "\\$code\\" || true)
  [ -n "$icon" ] && cmp -s "$drive_c/$(echo "${icon#C:\\}" | tr '\\' /)" "$here/../data/icons/org.quellmar.Quellmar.ico" ||
    fail "$version: no icon for Add/Remove Programs (${icon:-none})"
  report=$(wine "$install_dir/quellmar.exe" --report 张三 | tr -d '\r')
  [ "$report" = "$expected_zhang_san" ] || fail "$version: the installed program's report: $report"
  echo "$version installed: $(echo "$files" | wc -l) files in Program Files\\Quellmar, the shortcut," \
    "Add/Remove Programs: $(registry_value "$code" DisplayName) $(registry_value "$code" DisplayVersion)," \
    "$(registry_value "$code" Publisher); the report is right"
}
gone() {
  local what=$1
  [ ! -e "$install_dir" ] || fail "$what: Program Files\\Quellmar is still there: $(find "$install_dir")"
  [ -z "$(shortcuts)" ] || fail "$what: a shortcut is still there: $(shortcuts)"
  for c in "$@"; do
    [ "$c" = "$what" ] && continue
    ! wine reg query "$(uninstall_key "$c")" >/dev/null 2>&1 || fail "$what: the uninstall key $c is still there"
    [ ! -e "$drive_c/windows/Installer/$c" ] || fail "$what: the installer's copy of the icon is still there"
  done
  [ -z "$(product_icons)" ] || fail "$what: a product is still registered: $(product_icons)"
}

msiexec /i "$(windows_path "$msi")" || fail "the silent install of $version"
installed_as "$version" "$code"

bash "$here/wine-run.sh" "$install_dir/quellmar.exe" >"$work/program.log" 2>&1 &
app_pid=$!
window=$(wait_for_window '^Quellmar 作者：Wessom$' 60) || { cat "$work/program.log"; fail "the installed program's window did not open"; }
if [ -n "$screenshot" ]; then
  # Once the window is drawn: two looks alike.
  screen_look() { import -window root "$screenshot" && convert "$screenshot" ppm:- | md5sum; }
  wait_stable 30 screen_look >/dev/null || fail "the installed program's window was never drawn still"
fi
# Esc ends the program; the files it runs from are in use until it has ended.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" Escape
status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the installed program ended with status $status"
echo "the installed program opened its window, and Esc ended it"

msiexec /i "$(windows_path "$next_msi")" || fail "the silent upgrade to $next_version"
installed_as "$next_version" "$next_code"
! wine reg query "$(uninstall_key "$code")" >/dev/null 2>&1 || fail "$version is still registered after the upgrade"
echo "$next_version replaced $version"
# The older installer refuses to go over the newer version, and leaves it as it is.
if msiexec /i "$(windows_path "$msi")" >/dev/null; then fail "$version went over $next_version"; fi
# (Wine's log leaves out the launch condition's message, but not what set it off.)
grep -qF "WIX_DOWNGRADE_DETECTED = $next_code" "$work/msiexec.log" ||
  fail "the older installer stopped for another reason: $(tail -n 20 "$work/msiexec.log")"
installed_as "$next_version" "$next_code" >/dev/null
echo "$version refused to go over $next_version, which stayed"

msiexec /x "$(windows_path "$next_msi")" || fail "the silent removal"
gone "removal" "$code" "$next_code"
echo "removed: no Program Files\\Quellmar, no shortcut, no uninstall key"
