#!/usr/bin/env bash
# Cold start to the first shown window, and peak memory, of quellmar and of
# the bare Qt window beside it, measured the same way in one run under Xvfb.
# Usage: bench/window_start.sh [BUILD_DIR] [RUNS]
set -euo pipefail
. "$(dirname "$0")/../scripts/xvfb-session.sh"
build="${1:-build/default}"
runs="${2:-15}"
programs=("$build/bench/bare_window" "$build/app/quellmar")

work="$(mktemp -d)"
trap 'kill ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
start_xvfb "$work"

now_ms() { date +%s%3N; }

# One start: milliseconds until the window is mapped, then Esc and the peak RSS in KiB.
measure_once() {
  local program="$1" start pid window
  start="$(now_ms)"
  /usr/bin/time -f '%M' -o "$work/rss" "$program" 2>/dev/null &
  pid=$!
  local deadline=$((SECONDS + 30))
  until window="$(xdotool search --onlyvisible --name '^Quellmar' 2>/dev/null)"; do
    if ((SECONDS >= deadline)); then
      echo "$program showed no window within 30 s" >&2
      kill "$pid" 2>/dev/null || true
      return 1
    fi
  done
  echo -n "$(( $(now_ms) - start )) "
  sleep 0.3
  xdotool windowfocus --sync "$window" key Escape
  wait "$pid" || true
  cat "$work/rss"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

declare -A start_ms rss_kib
for program in "${programs[@]}"; do measure_once "$program" >/dev/null; done  # warm the caches
for i in $(seq "$runs"); do
  for program in "${programs[@]}"; do   # interleaved, so load changes hit both alike
    read -r ms kib < <(measure_once "$program") || true
    [ -n "${kib:-}" ] || exit 1
    start_ms[$program]+="$ms"$'\n'
    rss_kib[$program]+="$kib"$'\n'
  done
done

for program in "${programs[@]}"; do
  t="$(printf '%s' "${start_ms[$program]}" | median)"
  m="$(printf '%s' "${rss_kib[$program]}" | median)"
  printf '%-28s start to shown window %6.1f ms   peak RSS %7d KiB   (median of %d)\n' \
    "$(basename "$program")" "$t" "$m" "$runs"
  eval "t_$(basename "$program")=$t m_$(basename "$program")=$m"
done
awk -v a="$t_quellmar" -v b="$t_bare_window" -v c="$m_quellmar" -v d="$m_bare_window" 'BEGIN {
  printf "ratio start time quellmar / bare window = %.2f (goal <= 1.15)\n", a / b
  printf "ratio peak memory quellmar / bare window = %.2f (goal <= 1.20)\n", c / d }'
