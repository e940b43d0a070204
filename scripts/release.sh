#!/usr/bin/env bash
# Makes a release of the commit checked out, in dist/:
#   quellmar-VERSION.tar.gz                    the source (git archive)
#   quellmar_VERSION~debNN_amd64.deb           the Debian package of this machine's release
#   quellmar-VERSION-windows-x86_64.zip        the Windows program, to unpack anywhere
#   quellmar-VERSION-windows-x86_64.msi        the Windows installer
#   SHA256SUMS
# Each is checked the way its users meet it (lintian, the installer's tables),
# not with the whole test suite. Built twice from one commit, anywhere, at any
# time, they are the same bytes (scripts/check-reproducible.sh shows it), unless
# signed: with QUELLMAR_SIGN_CERT and QUELLMAR_SIGN_KEY (docs/releases.md)
# quellmar.exe and the installer are signed before the checksums are written.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -n "$(git status --porcelain)" ]; then
  {
    echo "release.sh: the tree has uncommitted changes; a release is made of a commit, as it is:"
    git status --short
    echo "Commit or stash them, then run release.sh again."
  } >&2
  exit 1
fi

missing=()
for tool in git gzip lintian zip wixl msiinfo osslsigncode openssl x86_64-w64-mingw32-g++-posix; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
[ ${#missing[@]} -eq 0 ] ||
  { echo "release.sh: missing ${missing[*]}: run bash scripts/install-deps.sh all first" >&2; exit 1; }

# Nothing of the machine or the moment the build runs in goes into what it makes.
SOURCE_DATE_EPOCH=$(bash scripts/source-date.sh)
export SOURCE_DATE_EPOCH QT_RCC_SOURCE_DATE_OVERRIDE=$SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8
umask 022
version=$(sed -n 's/^project(quellmar VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
commit=$(git rev-parse --short HEAD)
echo "== Quellmar $version, commit $commit, dated $(date -u -d "@$SOURCE_DATE_EPOCH" '+%F %T UTC')"
signing=no
if [ -n "${QUELLMAR_SIGN_CERT:-}${QUELLMAR_SIGN_KEY:-}" ]; then
  signing=yes
  echo "   signing with $(openssl x509 -noout -subject -in "$QUELLMAR_SIGN_CERT")"
fi

rm -rf dist build/release
mkdir -p dist
echo "== source"
git archive --format=tar --prefix="quellmar-$version/" HEAD | gzip -9 -n >"dist/quellmar-$version.tar.gz"

echo "== Debian package"
linux=build/release/linux
cmake -S . -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELLMAR_WARNINGS_AS_ERRORS=ON \
  -DQUELLMAR_BUILD_TESTS=OFF -DQUELLMAR_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$linux" --target package >/dev/null
deb=$(ls "$linux"/quellmar_*.deb)
lintian_out=$(lintian --allow-root "$deb" 2>&1 || true)
[ -n "$lintian_out" ] && printf '%s\n' "$lintian_out"
if printf '%s\n' "$lintian_out" | grep -q '^[EW]:'; then
  echo "release.sh: lintian reports errors or warnings on $(basename "$deb")" >&2
  exit 1
fi
cp "$deb" dist/

echo "== Windows zip and installer"
prefix=$(bash scripts/build-windows-toolchain.sh)
windows=build/release/windows
cmake -S . -B "$windows" -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DQUELLMAR_WARNINGS_AS_ERRORS=ON -DQUELLMAR_WINDOWS_PREFIX="$prefix" \
  -DQUELLMAR_BUILD_TESTS=OFF -DQUELLMAR_BUILD_BENCHMARKS=OFF \
  -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$PWD/$windows/bin" >/dev/null
cmake --build "$windows" --target windows_msi >/dev/null
name=quellmar-$version-windows-x86_64
bash scripts/check-msi.sh "$windows/$name.msi" "$windows/zip/$name" "$version"
cp "$windows/$name.zip" "$windows/$name.msi" dist/

if [ "$signing" = yes ]; then
  echo "== signatures"
  bash scripts/check-signatures.sh "${QUELLMAR_SIGN_CA:-$QUELLMAR_SIGN_CERT}" "dist/$name.zip" "dist/$name.msi"
fi

(cd dist && sha256sum -- * >SHA256SUMS.new && mv SHA256SUMS.new SHA256SUMS)
echo "== dist/"
(cd dist && ls -l --time-style=+ -- * | awk '{print $5, $NF}' && cat SHA256SUMS)
