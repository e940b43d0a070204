#!/usr/bin/env bash
# Builds a tiny outside project that pulls this one in with add_subdirectory
# and links quellmar::score, the way another program would use the core.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/consumer-check"
cmake -S "$root/cmake/consumer-check" -B "$build" -G Ninja -DQUELLMAR_ROOT="$root" >/dev/null
cmake --build "$build"
"$build/consumer"
