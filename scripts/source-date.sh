#!/usr/bin/env bash
# Prints the time that the build stamps on what it makes (seconds since 1970):
# SOURCE_DATE_EPOCH when set, else the last commit's time, else (a source
# tarball, which git archive gives the commit's time) the time of CMakeLists.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  echo "$SOURCE_DATE_EPOCH"
elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git log -1 --format=%ct
else
  stat -c %Y CMakeLists.txt
fi
