#!/usr/bin/env bash
# Fails when a source file differs from what clang-format makes of it. In a
# git checkout it checks the tracked files; elsewhere (an unpacked source
# package) every C++ file outside the build folders.
#
# The style is fixed to what clang-format 14 (Debian 12) and 19 (Debian 13)
# both make of .clang-format: the two give every file the same layout. (Where
# they differed, in the column widths of emoji in an aligned list, the source
# spells such characters as escapes.) Another clang-format release lays out
# some constructs differently; there the differences are shown, but they are
# not a fault of the source and the check passes.
set -euo pipefail
cd "$(dirname "$0")/.."
agreed_versions=(14 19)
files="$(mktemp)"
trap 'rm -f "$files"' EXIT

version="$(clang-format --version | sed -n 's/.*clang-format version \([0-9]*\).*/\1/p')"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z -- '*.cpp' '*.h'
else
  find . -path ./build -prune -o -path ./.git -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) \
    -print0
fi > "$files"

if [[ " ${agreed_versions[*]} " == *" $version "* ]]; then
  xargs -0 -r clang-format --dry-run -Werror < "$files"
else
  echo "clang-format $version is not one the style is fixed to (${agreed_versions[*]}):" \
    "what it would change, if anything, follows and does not fail the check"
  xargs -0 -r clang-format --dry-run < "$files" 2>&1 | head -n 40
fi
