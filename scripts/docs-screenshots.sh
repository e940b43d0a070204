#!/usr/bin/env bash
# Makes the screenshots in docs/ from a build in build/default.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/default
preview="$build/ui/tests/skin_preview"

QUELLMAR_SCREENSHOT_NAME=张三 bash scripts/screenshot.sh docs/window.png '^Quellmar' "$build/app/quellmar"
bash scripts/screenshot.sh docs/window-blue.png '^Quellmar' "$preview" 1 张三
bash scripts/screenshot.sh docs/window-olive-green.png '^Quellmar' "$preview" 2 Alice
bash scripts/screenshot.sh docs/window-silver.png '^Quellmar' "$preview" 3 Wessom
bash scripts/screenshot.sh docs/message-box.png '^信息：$' "$preview" 1 ""
