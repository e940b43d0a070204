#!/usr/bin/env bash
# Builds a tiny outside project that links quellmar::score the two ways another
# program would: with add_subdirectory, and with find_package against a copy
# installed from the default build. Neither may get the program's own link options.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/default}"
work="$root/build/consumer-check"
rm -rf "$work"

check() {
  local dir="$1"
  shift
  cmake -S "$root/cmake/consumer-check" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" --target consumer
  if grep -q 'relro\|-fsanitize' "$dir/build.ninja"; then
    echo "the program's link options reach a consumer of quellmar::score"
    exit 1
  fi
  "$dir/consumer"
}

echo "== add_subdirectory"
check "$work/subdirectory" -DQUELLMAR_ROOT="$root"

echo "== find_package, against an installed copy"
cmake --install "$build" --component development --prefix "$work/prefix" >/dev/null
check "$work/installed" -DQUELLMAR_USE_INSTALLED=ON -DCMAKE_PREFIX_PATH="$work/prefix"
