#!/usr/bin/env bash
# Builds the libFuzzer targets (the code under test instrumented too) and runs
# each one (as many side by side as there are cores), keeping its corpus in
# build/fuzz/corpus/ between runs:
#   fuzz.sh         CI's share: about three minutes of one core in all, most of
#                   it for the targets that keep finding new edges
#   fuzz.sh SECONDS every target for SECONDS
# Prints the edges ("cov") each target reached.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
cmake --preset fuzz >/dev/null
# target  seconds of CI's share  extra options
fuzzers=(
  "app/fuzz/command_line_fuzzer 80 -dict=$root/app/fuzz/command_line.dict"
  "score/fuzz/name_encoding_fuzzer 60"
  "score/fuzz/hex_to_decimal_fuzzer 25"
  "score/fuzz/character_score_fuzzer 15"
)
targets=()
for entry in "${fuzzers[@]}"; do targets+=("$(basename "${entry%% *}")"); done
cmake --build --preset fuzz --target "${targets[@]}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat scripts/lsan-suppressions.txt app/fuzz/lsan-suppressions.txt >"$work/lsan-suppressions.txt"
export LSAN_OPTIONS="suppressions=$work/lsan-suppressions.txt:print_suppressions=0"
export XDG_RUNTIME_DIR="$work"
# Runs one target alone into its log, leaving its exit status beside it.
fuzz_one() {
  local path share options name seconds corpus seeds status=0
  read -r path share options <<<"$1"
  name="$(basename "$path")"
  seconds="${2:-$share}"
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "$(dirname "$path")/corpus" ] && seeds=("$(dirname "$path")/corpus")
  # shellcheck disable=SC2086 # the options are words
  "build/fuzz/$path" -max_total_time="$seconds" -print_final_stats=1 ${options:-} \
    "$corpus" "${seeds[@]}" >"$work/$name.log" 2>&1 || status=$?
  echo "$seconds $status" >"$work/$name.status"
}
# Each target uses one core, so as many run side by side as there are cores: every
# one still gets its full time.
for entry in "${fuzzers[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
  fuzz_one "$entry" "${1:-}" &
done
wait
summary=()
for name in "${targets[@]}"; do
  read -r seconds status <"$work/$name.status"
  echo "== $name for ${seconds}s"
  [ "$status" -eq 0 ] || { cat "$work/$name.log"; exit 1; }
  tail -n 8 "$work/$name.log"
  edges="$(grep -o 'cov: [0-9]*' "$work/$name.log" | tail -n 1)"
  summary+=("$name: ${edges#cov: } edges after ${seconds}s")
done
printf '== %s\n' "${summary[@]}"
