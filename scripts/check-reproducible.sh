#!/usr/bin/env bash
# Shows that a release is the same bytes however it is built: makes it twice
# (scripts/release.sh) from two clones of the commit checked out, in folders of
# different names and depths, under different umasks, time zones and locales,
# one after the other, and compares the two dist/ folders. Where they differ it
# names the file and shows how with diffoscope, and ends with status 1.
# Built with ccache when ccache is there. QUELLMAR_KEEP=1 keeps both clones.
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
work=$(mktemp -d)
[ -n "${QUELLMAR_KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
if command -v ccache >/dev/null && [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi

release() {
  local folder=$1 mask=$2 zone=$3 locale=$4
  (
    umask "$mask"
    git clone -q "$source" "$folder"
    cd "$folder"
    TZ=$zone LC_ALL=$locale LANG=$locale bash scripts/release.sh >"$folder.log" 2>&1 ||
      { cat "$folder.log"; echo "check-reproducible.sh: release.sh failed in $folder" >&2; exit 1; }
  )
}
start=$(date +%s)
release "$work/one/quellmar" 022 UTC C.UTF-8
release "$work/two/and a deeper/quellmar-again" 077 Asia/Shanghai C
echo "two releases made in $(($(date +%s) - start)) s"

one=$work/one/quellmar/dist two="$work/two/and a deeper/quellmar-again/dist"
if cmp -s "$one/SHA256SUMS" "$two/SHA256SUMS"; then
  echo "the same bytes from both builds:"
  (cd "$one" && ls -l --time-style=+ -- * | awk '{print "  " $5, $NF}' && sed 's/^/  /' SHA256SUMS)
  exit 0
fi
echo "check-reproducible.sh: the two builds differ:" >&2
diff "$one/SHA256SUMS" "$two/SHA256SUMS" >&2 || true
for file in $(cd "$one" && ls); do
  [ "$file" = SHA256SUMS ] && continue
  cmp -s "$one/$file" "$two/$file" && continue
  echo "== $file differs:" >&2
  if command -v diffoscope >/dev/null; then
    diffoscope --no-progress --max-report-size 200000 --text - "$one/$file" "$two/$file" | head -n 200 >&2 || true
  fi
done
exit 1
