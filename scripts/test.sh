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
