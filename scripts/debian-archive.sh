#!/usr/bin/env bash
# Prints the Debian archive the machine's apt sources name, and its security archive,
# one a line, without a trailing slash:
#   debian-archive.sh [deb|deb-src]   (deb by default)
# apt itself reads the sources (/etc/apt/sources.list and sources.list.d, one-line and
# deb822 forms; APT_CONFIG points it elsewhere). Of its entries of the type asked for, the
# first with the main component whose address ends in /debian (a mirror, a proxy, or a
# snapshot of a date) is the archive, and the first ending in /debian-security the
# security archive. Without a deb-src entry the deb entry's address serves for the
# sources too; without a security entry it is made from the archive's, as Debian's own
# mirrors name them. QUELLMAR_DEBIAN_MIRROR names the archive instead of the sources;
# with neither, Debian's own address is taken.
set -euo pipefail
type=${1:-deb}
case "$type" in
  deb | deb-src) ;;
  *) echo "usage: $0 [deb|deb-src]" >&2; exit 2 ;;
esac

snapshot_date='/[0-9]+T[0-9]+Z'
# first_entry TYPE NAME: the first address of TYPE whose last folder (before a date) is NAME.
first_entry() {
  apt-get indextargets --no-release-info --format '$(TARGET_OF) $(COMPONENT) $(REPO_URI)' 2>/dev/null |
    awk -v type="$1" -v pattern="/$2($snapshot_date)?/?\$" \
      '$1 == type && $2 == "main" && $3 ~ pattern { sub("/$", "", $3); print $3; exit }'
}
found() { # found NAME: as asked, else from the deb entries
  local uri
  uri=$(first_entry "$type" "$1")
  [ -n "$uri" ] || [ "$type" = deb ] || uri=$(first_entry deb "$1")
  echo "$uri"
}

if [ -n "${QUELLMAR_DEBIAN_MIRROR:-}" ]; then
  archive=${QUELLMAR_DEBIAN_MIRROR%/}
  security=""
else
  archive=$(found debian)
  security=$(found debian-security)
  [ -n "$archive" ] || archive=http://deb.debian.org/debian
fi
if [ -z "$security" ]; then
  security=$(echo "$archive" | sed -E "s#/debian($snapshot_date)?\$#/debian-security\\1#")
  # An archive of another name has no security archive to be made from it.
  [ "$security" != "$archive" ] || security=http://deb.debian.org/debian-security
fi
printf '%s\n' "$archive" "$security"
