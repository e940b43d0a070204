#!/usr/bin/env bash
# Runs a Windows program under Wine: wine-run.sh PROGRAM.exe [ARGUMENTS...]
# The build's emulator for its tests. Wine gets a prefix of its own
# (QUELLMAR_WINEPREFIX, by default one per user under /tmp), made on first use,
# never the user's ~/.wine. Exits 77 (skipped) when Wine is not installed (with
# CI=true, 1); a Wine that is installed and cannot start is a failure.
set -euo pipefail

wine=/usr/lib/wine/wine64
. "$(dirname "$0")/xvfb-session.sh"
[ -x "$wine" ] || skip_missing "Wine (wine64) is not installed" >&2
export WINEPREFIX=${QUELLMAR_WINEPREFIX:-${TMPDIR:-/tmp}/quellmar-wine-$(id -u)}
export WINEDEBUG=${WINEDEBUG:--all}
# No Gecko or Mono to install, no dialog asking for them.
export WINEDLLOVERRIDES="mscoree,mshtml=;${WINEDLLOVERRIDES:-}"

if [ ! -f "$WINEPREFIX/.made" ]; then
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.made" ]; then
      "$wine" wineboot --init >"$WINEPREFIX.boot.log" 2>&1 && /usr/bin/wineserver -w &&
        touch "$WINEPREFIX/.made"
    fi
  ) 9>"$WINEPREFIX.lock"
  [ -f "$WINEPREFIX/.made" ] || did_not_start "Wine (wineboot --init in $WINEPREFIX)" "$WINEPREFIX.boot.log" >&2
fi
exec "$wine" "$@"
