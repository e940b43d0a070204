#!/usr/bin/env bash
# Installs what is missing, then configures, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh all
bash scripts/check-format.sh
cmake --preset default
cmake --build --preset default
ctest --preset default -j "$(nproc)"
bash scripts/check-consumer.sh
bash scripts/check-package.sh
# The Windows program, cross-built and tested under Wine (QUELLMAR_WINDOWS_TESTS=0 leaves it out).
if [ "${QUELLMAR_WINDOWS_TESTS:-1}" != 0 ]; then
  bash scripts/test-windows.sh
fi
