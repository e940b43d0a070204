#!/usr/bin/env bash
# quellmar.exe --report under Wine against the Linux program, for a table of names:
# the same bytes (UTF-8, with CR LF ends of line as Windows writes them), the same
# messages and the same exit status. Prints each name's score line.
#   report_matches_linux.sh QUELLMAR.EXE LINUX_PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$1 linux=${2:-}
. "$here/../../scripts/xvfb-session.sh"
[ -x "$linux" ] || skip_missing "no Linux program at $linux to compare with"
wine_run() { bash "$here/../../scripts/wine-run.sh" "$@"; }
# Wine hands the arguments on in the locale's encoding.
export LC_ALL=C.UTF-8

names=(
  abc 张三 Alice ALICE ' abc' 'abc ' ' ' Wessom 'Somm哥' 'Wessom哥' Dalmerik wessom 'Wessom '
  'ＦＦ' '€' '' '䶮' $'\uE863' $'\uF8F5' '😀' 'Zoë' 'Ἀθηνᾶ' 'さくら' '김민준' 'محمد' 'a"b' 'x\y'
  '-dash' "$(printf '长%.0s' {1..300})"
)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for name in "${names[@]}"; do
  status_linux=0 status_windows=0
  "$linux" --report="$name" >"$work/linux.out" 2>"$work/linux.err" || status_linux=$?
  wine_run "$exe" --report="$name" >"$work/windows.out" 2>"$work/windows.err" || status_windows=$?
  [ "$status_windows" -ne 77 ] || exit 77
  for stream in out err; do
    # Every line of the Windows output ends in CR LF; without the CRs it is the Linux output.
    if [ "$(grep -c $'\r$' "$work/windows.$stream")" -ne "$(wc -l <"$work/windows.$stream")" ]; then
      echo "FAIL: '${name:0:20}': a line of standard $stream without CR LF"
      failed=1
    fi
    tr -d '\r' <"$work/windows.$stream" >"$work/windows.$stream.lf"
    if ! cmp -s "$work/linux.$stream" "$work/windows.$stream.lf"; then
      echo "FAIL: '${name:0:20}': standard $stream differs"
      diff <(od -c "$work/linux.$stream") <(od -c "$work/windows.$stream.lf") | head -n 10
      failed=1
    fi
  done
  if [ "$status_linux" -ne "$status_windows" ]; then
    echo "FAIL: '${name:0:20}': status $status_windows on Windows, $status_linux on Linux"
    failed=1
  fi
  printf '%-24s Linux: %-16s Windows: %s\n' "'${name:0:20}'" \
    "$(sed -n 's/^人品得分：//p' "$work/linux.out")$(cat "$work/linux.err")" \
    "$(tr -d '\r' <"$work/windows.out" | sed -n 's/^人品得分：//p')$(tr -d '\r' <"$work/windows.err")"
done
exit "$failed"
