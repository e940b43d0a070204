#!/usr/bin/env bash
# The Windows program: builds its libraries (once; cached on the machine), cross-builds
# the program and its tests with MinGW-w64, packs
# build/windows/quellmar-VERSION-windows-x86_64.zip and the installer (.msi)
# beside it, and runs the tests under Wine, the installer's too.
# The report test compares with the Linux program in build/default, which
# scripts/test.sh builds first.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/xvfb-session.sh

# A Wine prefix of the tests' own, made anew by the first program that runs (the
# build already runs the core's tests to list them).
export QUELLMAR_WINEPREFIX=$PWD/build/windows/wine
work=$(mktemp -d)
cleanup() {
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  WINEPREFIX=$QUELLMAR_WINEPREFIX wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
if [ -d "$QUELLMAR_WINEPREFIX" ]; then
  WINEPREFIX=$QUELLMAR_WINEPREFIX wineserver -k 2>/dev/null || true
  rm -rf "$QUELLMAR_WINEPREFIX" "$QUELLMAR_WINEPREFIX".*
fi

prefix=$(bash scripts/build-windows-toolchain.sh)
export QUELLMAR_WINDOWS_PREFIX=$prefix
cmake --preset windows -DQUELLMAR_LINUX_PROGRAM="$PWD/build/default/app/quellmar"
cmake --build --preset windows
cmake --build --preset windows --target windows_msi

# One X server for the tests that are no real-window tests (those start their own).
start_xvfb "$work"
ctest --preset windows -j "$(($(nproc) < 8 ? $(nproc) : 8))"

# The zip works wherever it is unpacked: the report, and the window with its platform plugin.
zip=$(ls build/windows/quellmar-*-windows-x86_64.zip)
folder="$work/新 文件夹 (2)"
mkdir -p "$folder"
(cd "$folder" && cmake -E tar xf "$OLDPWD/$zip")
exe=$(ls "$folder"/*/quellmar.exe)
if [ -x /usr/lib/wine/wine64 ]; then
  report=$(bash scripts/wine-run.sh "$exe" --report 张三 | tr -d '\r')
  [ "$report" = "$(build/default/app/quellmar --report 张三)" ] ||
    { echo "FAIL: the unpacked zip's report: $report"; exit 1; }
  bash scripts/wine-run.sh "$exe" &
  pid=$!
  wait_for_window '^Quellmar 作者：Wessom$' 60 >/dev/null ||
    { echo "FAIL: the unpacked zip's window did not open"; exit 1; }
  kill "$pid" 2>/dev/null || true
  echo "the unpacked zip (in '$(basename "$folder")') reports and opens its window"
else
  echo "SKIPPED: the unpacked zip (no Wine)"
fi
ls -l "$zip" "${zip%.zip}.msi"
