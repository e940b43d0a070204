#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for the given number of seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
cmake --preset fuzz >/dev/null
fuzzers=(score/fuzz/character_score_fuzzer score/fuzz/hex_to_decimal_fuzzer score/fuzz/name_encoding_fuzzer)
cmake --build --preset fuzz --target "${fuzzers[@]##*/}"
for fuzzer in "${fuzzers[@]/#/build/fuzz/}"; do
  echo "== $(basename "$fuzzer") for ${seconds}s"
  corpus="build/fuzz/corpus/$(basename "$fuzzer")"
  mkdir -p "$corpus"
  "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
done
