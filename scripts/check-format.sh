#!/usr/bin/env bash
# Fails when a source file differs from what clang-format makes of it. In a
# git checkout it checks the tracked files; elsewhere (an unpacked source
# package) every C++ file outside the build folders.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z -- '*.cpp' '*.h'
else
  find . -path ./build -prune -o -path ./.git -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) \
    -print0
fi | xargs -0 -r clang-format --dry-run -Werror
