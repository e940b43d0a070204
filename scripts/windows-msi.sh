#!/usr/bin/env bash
# Builds the Windows installer from the folder the zip is packed from:
#   windows-msi.sh FOLDER VERSION OUT.msi
# FOLDER holds quellmar.exe and what it carries. The same files and version
# give the same bytes: the product code comes from the version, the package
# code from the version and the files, the times from scripts/source-date.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folder=$(realpath "$1") version=$2 out=$(realpath -m "$3")
epoch=$(bash "$here/source-date.sh")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Name-based UUIDs (RFC 4122, version 5) in a namespace of the program's own.
uuid() { /usr/bin/python3 -c 'import sys, uuid
print("{%s}" % str(uuid.uuid5(uuid.UUID("3f6b1c0e-7a2d-4e58-b9c4-51d0e2a8f617"), sys.argv[1])).upper())' "$1"; }
product_code=$(uuid "product $version")
files_digest=$(cd "$folder" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum | sha256sum)
package_code=$(uuid "package $version ${files_digest%% *}")

# The cabinet keeps each file's time.
find "$folder" -exec touch -h -d "@$epoch" {} +
/usr/bin/python3 "$here/msi-files.py" "$folder" >"$work/files.wxs"

# wixl writes the strings in the code page of WINDOWS_LANGUAGE (else 1252, which
# has no Chinese and makes wixl overrun a buffer); msi-settle.py then records it.
# wixl finds files only by paths relative to its folder and its include folders.
cp "$here/../data/icons/org.quellmar.Quellmar.ico" "$work/quellmar.ico"
rm -f "$out"
(cd "$folder" && WINDOWS_LANGUAGE=zh_CN wixl --arch x64 -I "$work" \
  -D "Version=$version" -D "ProductCode=$product_code" -D "PackageCode=$package_code" \
  -D "SourceDir=." -D IconFile=quellmar.ico \
  -o "$out" "$here/../data/windows/quellmar.wxs" "$work/files.wxs")
/usr/bin/python3 "$here/msi-settle.py" "$out" "$package_code" "$epoch"
