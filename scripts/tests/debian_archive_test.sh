#!/usr/bin/env bash
# The Debian archive taken from sample apt sources: each case writes a machine's source
# files (apt reads them through APT_CONFIG), then names the archive and security archive
# expected for deb and deb-src. No network: apt only reads the files.
set -euo pipefail
if ! command -v apt-get >/dev/null; then
  [ "${CI:-}" != true ] || { echo "apt-get is missing"; exit 1; }
  echo "SKIPPED: apt-get is missing"
  exit 77
fi
script=$(dirname "$0")/../debian-archive.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

start() { # start NAME: an empty machine
  name=$1
  rm -rf "$work/etc" "$work/lists"
  mkdir -p "$work/etc/sources.list.d" "$work/lists/partial"
  : >"$work/etc/sources.list"
  printf 'Dir::Etc::sourcelist "%s";\nDir::Etc::sourceparts "%s";\nDir::State::Lists "%s";\n' \
    "$work/etc/sources.list" "$work/etc/sources.list.d" "$work/lists" >"$work/apt.conf"
}
file() { cat >"$work/etc/$1"; } # file PATH (under etc/): its text from stdin
expect() { # expect TYPE ARCHIVE SECURITY [VARIABLE=VALUE]
  local got
  got=$(env APT_CONFIG="$work/apt.conf" ${4:+"$4"} bash "$script" "$1" | paste -sd' ')
  if [ "$got" != "$2 $3" ]; then
    echo "FAIL $name ($1${4:+, $4}): got '$got', expected '$2 $3'"
    failures=$((failures + 1))
  fi
}

start "one-line form, the security archive listed first, options in brackets"
file sources.list <<'EOF'
# a comment
deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://security.debian.org/debian-security bookworm-security main
deb [arch=amd64] http://ftp.de.debian.org/debian/ bookworm main contrib non-free-firmware
deb http://ftp.de.debian.org/debian bookworm-updates main
EOF
expect deb http://ftp.de.debian.org/debian http://security.debian.org/debian-security
expect deb-src http://ftp.de.debian.org/debian http://security.debian.org/debian-security

start "deb822 form: disabled, third-party and contrib-only entries passed over"
file sources.list.d/debian.sources <<'EOF'
Enabled: no
Types: deb deb-src
URIs: http://disabled.example/debian
Suites: trixie
Components: main

Types: deb
URIs: https://download.docker.com/linux/debian
Suites: trixie
Components: stable

Types: deb
URIs: http://contrib-only.example/debian
Suites: trixie
Components: contrib

Types: deb
URIs: http://mirror.example/debian/ http://second.example/debian
Suites: trixie trixie-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://mirror.example/debian-security
Suites: trixie-security
Components: main
EOF
expect deb http://mirror.example/debian http://mirror.example/debian-security
expect deb-src http://mirror.example/debian http://mirror.example/debian-security

start "a deb-src entry of another mirror serves the sources"
file sources.list.d/debian.sources <<'EOF'
Types: deb
URIs: http://binaries.example/debian
Suites: bookworm
Components: main

Types: deb-src
URIs: http://sources.example/debian
Suites: bookworm
Components: main
EOF
expect deb http://binaries.example/debian http://binaries.example/debian-security
expect deb-src http://sources.example/debian http://sources.example/debian-security

start "sources.list comes before sources.list.d, a proxy's address is kept"
file sources.list <<'EOF'
deb http://apt-proxy.example:3142/debian bookworm main
EOF
file sources.list.d/debian.sources <<'EOF'
Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
EOF
expect deb http://apt-proxy.example:3142/debian http://apt-proxy.example:3142/debian-security

start "a snapshot of a date, its security archive made of the same date"
file sources.list.d/snapshot.list <<'EOF'
deb http://snapshot.debian.org/archive/debian/20250520T000000Z/ bookworm main
EOF
expect deb http://snapshot.debian.org/archive/debian/20250520T000000Z \
  http://snapshot.debian.org/archive/debian-security/20250520T000000Z

start "no Debian archive at all: Debian's own addresses"
file sources.list <<'EOF'
deb http://archive.ubuntu.com/ubuntu noble main
EOF
expect deb http://deb.debian.org/debian http://deb.debian.org/debian-security
expect deb-src http://deb.debian.org/debian http://deb.debian.org/debian-security

start "the override wins over the sources"
file sources.list <<'EOF'
deb http://ftp.de.debian.org/debian bookworm main
deb http://security.debian.org/debian-security bookworm-security main
EOF
expect deb http://override.example/debian http://override.example/debian-security \
  QUELLMAR_DEBIAN_MIRROR=http://override.example/debian/
expect deb-src http://override.example/debian http://override.example/debian-security \
  QUELLMAR_DEBIAN_MIRROR=http://override.example/debian

[ "$failures" -eq 0 ] || exit 1
echo "all cases pass"
