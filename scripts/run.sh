#!/usr/bin/env bash
# Installs what building and running need if it is missing, builds the
# program (no tests, no benchmarks) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh run
cmake --preset run >/dev/null
cmake --build --preset run --target quellmar
exec build/run/app/quellmar "$@"
