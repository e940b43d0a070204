#!/usr/bin/env bash
# Installs the Debian packages that are missing, and only those; the same list
# serves Debian 12 and 13. Where a package's name carries a version (the clang
# runtime: libclang-rt-14-dev on Debian 12, -19- on 13), the list names
# Debian's unversioned package, which depends on the one that matches the
# release's default compiler.
#   install-deps.sh run    what building and running the program needs
#   install-deps.sh [all]  that, and everything the tests, fuzzers, benchmarks
#                          and the package check need
# As root it installs them; otherwise through sudo. Without either it lists
# what is missing and the command that installs it, and stops with status 1.
set -euo pipefail

run_packages=(
  cmake ninja-build g++ pkg-config
  libgmp-dev nettle-dev libicu-dev
  qt6-base-dev libxcb1-dev fonts-arphic-uming qt6-translations-l10n
  # keys seen beside Qt on Wayland (Qt 6.4 gives the display only to its private headers)
  libwayland-dev libxkbcommon-dev qt6-base-private-dev
)
test_packages=(
  git
  # tests, fuzzing, sanitizers, benchmarks (OpenSSL only as an MD5 yardstick), formatting
  googletest libgtest-dev libgmock-dev libbenchmark-dev libssl-dev
  clang libclang-rt-dev clang-format
  # real-window tests and screenshots; the other Chinese faces the window is drawn with
  xvfb xauth xdotool xclip x11-utils imagemagick fonts-noto-cjk fonts-wqy-zenhei
  openbox wmctrl weston qt6-wayland python3
  # the window under GNOME's and KDE's window managers and compositors (KWin's
  # title bars are Breeze's), and with fcitx5's and ibus's pinyin
  mutter kwin-x11 kwin-wayland breeze xwayland
  fcitx5 fcitx5-chinese-addons fcitx5-frontend-qt6 ibus ibus-libpinyin
  # screen readers: AT-SPI on a private D-Bus session, and Orca
  dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0 orca
  # the command line tried in other locales (localedef and the locale sources)
  locales
  # desktop files, icons and the Debian package
  dpkg-dev lintian desktop-file-utils appstream librsvg2-bin
  # the test run in a chroot of another Debian release, and its compiler cache
  debootstrap zstd iproute2 ccache
  # what two builds of a release differ in, when they do
  diffoscope-minimal
)
# The Windows program: MinGW-w64, the tools that build Qt, GMP, Nettle and ICU from
# Debian's sources (scripts/build-windows-toolchain.sh; Qt's own tools come from
# qt6-base-dev-tools), and Wine for its tests. Left out with QUELLMAR_WINDOWS_TESTS=0,
# as the test command leaves out the Windows tests then.
windows_packages=(
  g++-mingw-w64-x86-64-posix m4 qt6-base-dev-tools debian-archive-keyring wine64 wine
  # the zip, the installer (wixl, and libmsi's Python binding for what wixl leaves
  # out), their checks, and signing (release.sh)
  zip unzip wixl msitools gir1.2-libmsi-1.0 python3-gi osslsigncode openssl
)
if [ "${QUELLMAR_WINDOWS_TESTS:-1}" != 0 ]; then
  test_packages+=("${windows_packages[@]}")
fi

# Packages that only some releases have, named where apt knows them: KWin 6's global
# shortcuts (Alt+F4) come from a daemon of their own, which kwin-x11 only recommends
# (Debian 13); KWin 5's came with it (Debian 12).
release_packages() {
  [ "${1:-all}" = all ] || return 0
  for p in kglobalacceld; do apt-cache show "$p" >/dev/null 2>&1 && echo "$p"; done
  return 0
}

case "${1:-all}" in
  run) packages=("${run_packages[@]}") ;;
  all) packages=("${run_packages[@]}" "${test_packages[@]}" $(release_packages all)) ;;
  *) echo "usage: $0 [run|all]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

command=(apt-get install -y -q --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  {
    echo "These Debian packages are missing: ${missing[*]}"
    echo "Install them as root, then run this again:"
    echo "  su -c 'apt-get update && ${command[*]}'"
  } >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
# The package lists may have been empty before the update (a fresh debootstrap).
for p in $(release_packages "${1:-all}"); do
  [[ " ${command[*]} " == *" $p "* ]] || dpkg-query -W -f='${Status}' "$p" 2>/dev/null |
    grep -q 'install ok installed' || command+=("$p")
done
"${as_root[@]}" "${command[@]}"
