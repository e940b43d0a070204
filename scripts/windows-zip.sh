#!/usr/bin/env bash
# Packs a folder into a zip that is the same, byte for byte, whenever the same
# files are packed: windows-zip.sh PARENT NAME OUT.zip packs PARENT/NAME.
# Every entry gets the build's time (scripts/source-date.sh) in UTC and plain
# permissions, the entries come in one sorted order, and no owner or extra
# Unix times are stored.
set -euo pipefail
parent=$1 name=$2 out=$3
epoch=$(bash "$(dirname "$0")/source-date.sh")
out=$(realpath -m "$out")
rm -f "$out"
cd "$parent"
chmod -R u=rwX,go=rX "$name"
find "$name" -exec touch -h -d "@$epoch" {} +
find "$name" -type f | LC_ALL=C sort | TZ=UTC zip -X -D -q -9 "$out" -@
