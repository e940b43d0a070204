#!/usr/bin/env bash
# Checks an installer's tables against what it must hold:
#   check-msi.sh PACKAGE.msi FOLDER VERSION
# every file of FOLDER (the zip's folder), and nothing else; the Start menu
# shortcut with its Chinese name and icon, starting quellmar.exe itself; the
# Add/Remove Programs entry's name, version, publisher and icon; the fixed
# upgrade code with the upgrade that replaces an older version; the code page
# the Chinese text is stored in.
set -euo pipefail
msi=$1 folder=$2 version=$3
fail() { echo "check-msi.sh: $(basename "$msi"): $*" >&2; exit 1; }
table() { msiinfo export "$msi" "$1" | tr -d '\r\0' | tail -n +4; }
field() { table "$1" | awk -F'\t' -v key="$2" -v col="$3" '$1 == key { print $col }'; }

msiinfo suminfo "$msi" >/dev/null || fail "no summary information"
[ "$(msiinfo export "$msi" _ForceCodepage | tr -d '\r\0' | tail -n 1)" = "936	_ForceCodepage" ] || fail "the code page is not 936"
[ "$(field Property ProductName 2)" = Quellmar ] || fail "wrong product name"
[ "$(field Property ProductVersion 2)" = "$version" ] || fail "wrong version"
[ "$(field Property Manufacturer 2)" = "The Quellmar developers" ] || fail "wrong publisher"
[ "$(field Property ARPPRODUCTICON 2)" = quellmar.ico ] || fail "no icon in Add/Remove Programs"
[ "$(field Property UpgradeCode 2)" = "{8E0C8F1A-5B4D-4C5E-9F36-2D7A1B0C4E93}" ] || fail "the upgrade code changed"
[ "$(field Property ALLUSERS 2)" = 1 ] || fail "not installed for all users"
table Upgrade | grep -q "WIX_UPGRADE_DETECTED" || fail "no upgrade of older versions"
table InstallExecuteSequence | grep -q "^RemoveExistingProducts	" || fail "older versions are not removed"
table Icon | grep -q "^quellmar.ico	" || fail "no icon"

shortcut=$(table Shortcut)
[ "$(printf '%s\n' "$shortcut" | wc -l)" -eq 1 ] || fail "not one shortcut"
# Folder, name, component, target, icon.
[ "$(printf '%s\n' "$shortcut" | awk -F'\t' '{ print $2 "|" $3 "|" $4 "|" $5 "|" $9 }')" = \
  "ProgramMenuFolder|Quellmar 人品计算器|quellmar.exe|[#quellmar.exe]|quellmar.ico" ] ||
  fail "wrong shortcut: $shortcut"
[ "$(field Directory INSTALLDIR 3)" = Quellmar ] && [ "$(field Directory INSTALLDIR 2)" = ProgramFiles64Folder ] ||
  fail "not installed in Program Files\\Quellmar"

# The files: names and sizes as in the folder.
expected=$(cd "$folder" && find . -type f -printf '%f\t%s\n' | LC_ALL=C sort)
listed=$(table File | awk -F'\t' '{ print $3 "\t" $4 }' | LC_ALL=C sort)
[ "$listed" = "$expected" ] || fail "the files differ from the folder's: $(diff <(echo "$expected") <(echo "$listed") || true)"
echo "$(basename "$msi"): $(echo "$listed" | wc -l) files, shortcut, Add/Remove Programs entry and upgrade as they must be"
