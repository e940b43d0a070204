#!/usr/bin/env bash
# Builds the libraries of the Windows build for x86_64-w64-mingw32 from Debian's own
# source packages: Qt, GMP and Nettle as DLLs (their LGPL lets users swap them), ICU
# (cut to the converters the program uses) and GoogleTest as static libraries, into a
# folder of the machine's cache, and prints that folder. The folder's name carries a
# hash of this script, the Debian release, the cross compilers, the host's Qt (whose
# tools build Qt) and GoogleTest's sources, so a change of any of them builds anew,
# while a second run finds the folder and ends in seconds.
#   build-windows-toolchain.sh           build when missing, print the prefix
#   build-windows-toolchain.sh --where   only print the prefix (built or not)
# QUELLMAR_WINDOWS_TOOLCHAIN_CACHE chooses the cache folder (default /var/cache/quellmar,
# or ~/.cache/quellmar where that cannot be written); JOBS the parallel jobs;
# QUELLMAR_DEBIAN_MIRROR the Debian archive, in place of the machine's apt sources'.
set -euo pipefail

host=x86_64-w64-mingw32
jobs=${JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}

if [ -n "${QUELLMAR_WINDOWS_TOOLCHAIN_CACHE:-}" ]; then
  cache=$QUELLMAR_WINDOWS_TOOLCHAIN_CACHE
elif mkdir -p /var/cache/quellmar 2>/dev/null && [ -w /var/cache/quellmar ]; then
  cache=/var/cache/quellmar
else
  cache=${XDG_CACHE_HOME:-$HOME/.cache}/quellmar
fi

# The Debian release whose sources are built: the machine's own, whose Qt tools
# (qt6-base-dev-tools) and ICU tools (icu-devtools) Debian built from the very sources
# built here. So Qt's cross build runs moc, rcc and uic of its own version, and each
# release's compilers build sources made for them (Debian 12: Qt 6.4 and ICU 72;
# Debian 13: Qt 6.8 and ICU 76, ICU 72 failing with GCC 14).
source_release=$(. /etc/os-release && echo "${VERSION_CODENAME:?no release name in /etc/os-release}")

# What the libraries are made from: this script, the release, the cross compilers, the
# host's Qt (whose tools the cross build of Qt uses), ICU's tools and GoogleTest's sources.
key=$({
  grep -v '^ *#' "${BASH_SOURCE[0]}" # a changed comment builds nothing anew
  echo "$source_release"
  $host-g++-posix --version
  $host-gcc --version
  dpkg-query -W -f='${Version}\n' mingw-w64-x86-64-dev qt6-base-dev-tools icu-devtools googletest
} | sha256sum | cut -c1-16)
prefix=$cache/windows-toolchain-$key

if [ "${1:-}" = --where ]; then
  echo "$prefix"
  exit 0
fi
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
# One build per folder at a time: a second caller (CI builds these in the background
# while the tests run) waits for the first and takes its result.
exec 9>"$prefix.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
work=$(mktemp -d "$cache/windows-toolchain-$key.work.XXXXXX")
# A failed step shows the end of its log.
failed() {
  local log
  log=$(ls -t "$work"/*.log | head -n1)
  { grep -E -m3 -A12 '^FAILED|error:|Error [0-9]' "$log" || tail -n 30 "$log"; } >&2
}
trap 'status=$?; if [ $status -ne 0 ]; then failed; fi; rm -rf "$work"' EXIT
rm -rf "$prefix"
mkdir -p "$prefix"
started=$SECONDS
log() { echo "windows toolchain: $* ($((SECONDS - started)) s)" >&2; }

# Debian's source packages through an apt configuration of this script's own, from the
# archive the machine's apt sources name (or QUELLMAR_DEBIAN_MIRROR): the machine's
# sources and state stay untouched.
{ read -r archive && read -r security_archive; } < <(bash "$(dirname "${BASH_SOURCE[0]}")/debian-archive.sh" deb-src)
apt_dir=$work/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
for suite in "$source_release $source_release-updates|$archive" \
  "$source_release-security|$security_archive"; do
  cat <<EOF
Types: deb-src
URIs: ${suite#*|}
Suites: ${suite%|*}
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

EOF
done >"$apt_dir/sources.list.d/debian.sources"
apt_options=(-q -o Dir::Etc::sourcelist=/dev/null -o Dir::Etc::sourceparts="$apt_dir/sources.list.d"
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o Debug::NoLocking=1
  -o APT::Sandbox::User=root)
log "fetching Debian's sources"
apt-get "${apt_options[@]}" update >/dev/null
mkdir -p "$work/src"
(cd "$work/src" && apt-get "${apt_options[@]}" source --download-only qt6-base gmp nettle icu >/dev/null)
for dsc in "$work"/src/*.dsc; do
  (cd "$work/src" && dpkg-source --no-check -x "$dsc" >/dev/null)
done
source_dir() { find "$work/src" -maxdepth 1 -type d -name "$1-*" | head -n1; }
source_version() { basename "$(ls "$work"/src/"$1"_*.dsc)" .dsc | sed "s/^$1_//"; }
# Released tools and sources of one Qt release (a Debian revision apart at most).
qt_tools_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
if [ "${qt_tools_version%%[+-]*}" != "$(source_version qt6-base | sed 's/[+-].*//')" ]; then
  echo "Qt's sources in $source_release are $(source_version qt6-base), its tools here" \
    "$qt_tools_version: upgrade qt6-base-dev-tools (apt-get upgrade), then run this again" >&2
  exit 1
fi
(cd "$work/src" && ls ./*.dsc) >"$prefix/debian-sources.txt"

export PATH=$prefix/bin:$PATH
configure_flags=(--host=$host --prefix="$prefix")
as_dll=(--enable-shared --disable-static)
# GMP's libtool takes the compiler for Microsoft's, and makes a static library named
# like a DLL, unless the C compiler is called $host-gcc and no C++ compiler is given.
cross_env=(CC=$host-gcc CXX=$host-g++-posix AR=$host-ar RANLIB=$host-ranlib NM=$host-nm
  OBJDUMP=$host-objdump DLLTOOL=$host-dlltool STRIP=$host-strip)

log "GMP"
# Debian's tarball carries no manual, which configure still asks for.
mkdir -p "$(source_dir gmp)/doc"
printf 'all:\n.DEFAULT:\n\t@:\n' >"$(source_dir gmp)/doc/Makefile.in"
(cd "$(source_dir gmp)" && env "${cross_env[@]}" env -u CXX CFLAGS=-O2 ./configure "${configure_flags[@]}" "${as_dll[@]}" --enable-cxx=no \
  >"$work/gmp.log" && make -j"$jobs" >>"$work/gmp.log" && make install >>"$work/gmp.log")

log "Nettle"
# Only the library: its tools and tests are not needed. Patched files are newer than
# what autoheader made from them, so its output is marked as current again.
(cd "$(source_dir nettle)" && touch config.h.in stamp-h.in &&
  env "${cross_env[@]}" CFLAGS=-O2 ./configure "${configure_flags[@]}" "${as_dll[@]}" \
    --disable-public-key --disable-openssl --disable-documentation >"$work/nettle.log" &&
  make -j"$jobs" all-here >>"$work/nettle.log" && make install-here >>"$work/nettle.log")

# ICU: its data cut to the converters the program opens (31 MB to 0.4 MB), by ICU's
# own tools. Those come from Debian's icu-devtools (libicu-dev brings it) when it is
# built from the very source package built here (the same code), else from a host build.
log "ICU"
icu=$(source_dir icu)/source
icu_common=(--disable-tests --disable-samples --disable-extras --disable-icuio --disable-layoutex)
icu_source_version=$(source_version icu)
mkdir -p "$work"/icu-host/{lib,bin,config} "$work"/icu-cross/{lib,bin}
if [ "$(dpkg-query -W -f='${Version}' icu-devtools 2>/dev/null)" = "$icu_source_version" ]; then
  # What a host build would leave for the cross build: its tools and two make fragments.
  ln -s $(dpkg -L icu-devtools | grep -E '^/usr/s?bin/.') "$work/icu-host/bin/"
  printf '%s\n' "CROSS_ICU_VERSION=${icu_source_version%%-*}" TOOLEXEEXT= \
    'TOOLBINDIR=$(cross_buildroot)/bin' 'TOOLLIBDIR=$(cross_buildroot)/lib' INVOKE= PKGDATA_INVOKE= \
    >"$work/icu-host/config/icucross.mk"
  echo "CURR_FULL_DIR?=\$(shell pwd | sed 's/ /\\\\ /g')" >"$work/icu-host/config/icucross.inc"
  echo "ICU's tools: Debian's icu-devtools $icu_source_version" >"$work/icu.log"
else
  # Of the host build only the tools are used (unoptimised, they build fastest).
  (cd "$work/icu-host" && CFLAGS=-O0 CXXFLAGS=-O0 "$icu/configure" "${icu_common[@]}" \
    --disable-shared --enable-static \
    >"$work/icu.log" && for part in stubdata common i18n tools; do
    make -j"$jobs" -C $part >>"$work/icu.log" || exit
  done && make config/icucross.mk config/icucross.inc >>"$work/icu.log")
fi
# Of the Windows build only the common library and the data: the program uses nothing else.
icu_data=$(ls "$icu"/data/in/icudt*l.dat)
mkdir -p "$work/icu-data"
# GB18030's table is named by its edition since ICU 73 (gb18030-2022.cnv); the alias
# table leads the program's "gb18030" to it.
gb18030_table=$("$work/icu-host/bin/icupkg" -l "$icu_data" | grep -E '^gb18030(-[0-9]+)?\.cnv$')
# icupkg reads a list only from a file named *.txt; any other name is an item's.
printf '%s\n' cnvalias.icu windows-936-2000.cnv ibm-1386_P100-2001.cnv "$gb18030_table" \
  >"$work/icu-items.txt"
"$work/icu-host/bin/icupkg" -x "$work/icu-items.txt" -d "$work/icu-data" "$icu_data" \
  >>"$work/icu.log"
# The new package takes its name from its file's.
mkdir -p "$work/icu-small"
"$work/icu-host/bin/icupkg" -tl -s "$work/icu-data" -a "$work/icu-items.txt" new \
  "$work/icu-small/$(basename "$icu_data")" >>"$work/icu.log"
mv "$work/icu-small/$(basename "$icu_data")" "$icu_data"
(cd "$work/icu-cross" && env "${cross_env[@]}" CPPFLAGS=-DU_STATIC_IMPLEMENTATION CFLAGS=-O2 \
  CXXFLAGS=-O2 "$icu/configure" \
  "${configure_flags[@]}" --enable-static --disable-shared "${icu_common[@]}" --disable-tools \
  --with-data-packaging=static --with-cross-build="$work/icu-host" >>"$work/icu.log" &&
  make -j"$jobs" -C common >>"$work/icu.log" && make -j"$jobs" -C data >>"$work/icu.log" &&
  make -C common install >>"$work/icu.log" && make -C data install >>"$work/icu.log")
# Static ICU is named libsicu*.a and needs U_STATIC_IMPLEMENTATION in every user;
# its data library is installed where Windows keeps DLLs.
mv "$prefix/bin/sicudt.a" "$prefix/lib/libsicudt.a"
mkdir -p "$prefix/lib/pkgconfig"
cat >"$prefix/lib/pkgconfig/icu-uc.pc" <<EOF
Name: icu-uc
Description: ICU's common library, its data cut to the converters the program uses
Version: $(basename "$(source_dir icu)" | sed 's/^icu-//')
Cflags: -I$prefix/include -DU_STATIC_IMPLEMENTATION
Libs: -L$prefix/lib -lsicuuc -lsicudt
EOF

cat >"$prefix/toolchain.cmake" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $host-gcc-posix)
set(CMAKE_CXX_COMPILER $host-g++-posix)
set(CMAKE_RC_COMPILER $host-windres)
set(CMAKE_FIND_ROOT_PATH $prefix /usr/$host)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF

# Qt: only Core, Gui, Widgets, Test and the windows (and, for tests, offscreen)
# platform plugins, and of those only what the window, its message box and the
# tests use: every other module, widget, dialog and format is left out, which
# halves the build. The host's Qt (the same release) gives moc, rcc and uic.
qt_off=(
  # modules
  dbus network sql xml printsupport concurrent opengl dynamicgl vulkan
  # Windows: the font engine the program chooses is FreeType; no pen tablets
  direct2d1_1 tabletevent sessionmanager systemtrayicon
  # core
  icu mimetype sharedmemory systemsemaphore filesystemwatcher jalalicalendar hijricalendar
  islamiccivilcalendar transposeproxymodel concatenatetablesproxymodel identityproxymodel
  sortfilterproxymodel
  # gui
  jpeg gif ico movie pdf textodfwriter textmarkdownreader textmarkdownwriter filesystemmodel
  undocommand undostack undogroup whatsthis desktopservices
  imageformat_bmp imageformat_ppm imageformat_xbm
  # widgets (item views stay: Qt's styles do not build without them)
  treewidget listwidget tablewidget columnview
  fontcombobox datawidgetmapper fscompleter undoview commandlinkbutton datetimeedit
  calendarwidget textbrowser splashscreen lcdnumber toolbox mdiarea dockwidget statusbar dial
  graphicsview graphicseffect syntaxhighlighter keysequenceedit colordialog filedialog
  fontdialog progressdialog inputdialog errormessage wizard effects style_windowsvista
  style_windows11
)
# Qt 6.8's Windows font database does not build without DirectWrite and Direct2D;
# 6.4's does. (Direct2D 1.1 is only the platform plugin of that name.)
dpkg --compare-versions "$qt_tools_version" ge 6.8 || qt_off+=(direct2d directwrite)
qt_off_flags=()
for feature in "${qt_off[@]}"; do qt_off_flags+=("-DFEATURE_$feature=OFF"); done
# Optimised for size: Qt's release builds use -O3, which takes a third longer to build.
(cd "$(source_dir qt6-base)" && cmake -S . -B "$work/qt-build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$prefix/toolchain.cmake" -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  "${qt_off_flags[@]}" \
  -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF -DFEATURE_fontconfig=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_harfbuzz=OFF \
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF \
  >"$work/qt.log")
cmake --build "$work/qt-build" --parallel "$jobs" >>"$work/qt.log"
cmake --install "$work/qt-build" >>"$work/qt.log"

log "GoogleTest"
cmake -S /usr/src/googletest -B "$work/gtest-build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$prefix/toolchain.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF \
  >"$work/gtest.log"
cmake --build "$work/gtest-build" --parallel "$jobs" >>"$work/gtest.log"
cmake --install "$work/gtest-build" >>"$work/gtest.log"

# The licences of what the program carries, for the zip.
mkdir -p "$prefix/licenses"
for package in qt6-base gmp nettle icu; do
  cp "$(source_dir $package)/debian/copyright" "$prefix/licenses/$package.copyright"
done
rm -rf "$prefix/doc" "$prefix/share/man" "$prefix/share/info"

touch "$prefix/.complete"
log "done, $(du -sh "$prefix" | cut -f1) in $prefix"
echo "$prefix"
