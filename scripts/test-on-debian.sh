#!/usr/bin/env bash
# Runs the README's test command on a fresh minimal Debian of another release:
#   test-on-debian.sh RELEASE            (trixie, forky, testing, sid, bookworm …)
#   test-on-debian.sh RELEASE -- COMMAND [ARGUMENT…]
#                                        runs COMMAND in the clone instead (for example
#                                        `ctest --preset default -R NAME` after a build,
#                                        or `bash -c '…'`), under the same conditions
#   test-on-debian.sh --prepare RELEASE  only make the cached chroot (below), so that
#                                        its downloads can overlap other work
# As root, debootstrap --variant=minbase makes a chroot of RELEASE, the
# checkout's HEAD is cloned into it, and `bash scripts/test.sh` runs there with
# ctest's output shown for each failing test. The Windows part is left out
# (QUELLMAR_WINDOWS_TESTS=0, the Windows build is checked on the host) unless
# QUELLMAR_WINDOWS_TESTS=1 asks for it: then the chroot gets the Windows packages
# too, and the Windows libraries are built in it (they need the network, which the
# tests do not get) into a cache folder of the release's own, before the tests.
#
# What is safe to keep is kept in QUELLMAR_CHROOT_CACHE (/var/cache/quellmar-chroot):
# the chroot with the packages of scripts/install-deps.sh, as a tarball named
# by the release and a digest of that list (made again after a week, so that
# updates come in), the downloaded .deb files and the compiler cache, each per
# release. The chroot itself lives only for the run. Its mounts are made in a
# mount namespace of the script's own, so they never show on the host, and
# are undone on every exit. QUELLMAR_CHROOT_TIMEOUT (seconds, 3600 by default)
# bounds the run inside. The chroot's packages come from the Debian archive the
# machine's apt sources name (scripts/debian-archive.sh); QUELLMAR_DEBIAN_MIRROR names another.
set -euo pipefail
prepare_only=""
[ "${1:-}" != --prepare ] || { prepare_only=yes; shift; }
release="${1:?usage: $0 [--prepare] RELEASE [-- COMMAND …] (for example trixie)}"
shift
command=(bash scripts/test.sh)
if [ "${1:-}" = -- ]; then
  shift
  [ "$#" -gt 0 ] && [ -z "$prepare_only" ] || { echo "$0: -- wants a command, and not with --prepare" >&2; exit 2; }
  command=("$@")
fi
checkout="$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)"
cache="${QUELLMAR_CHROOT_CACHE:-/var/cache/quellmar-chroot}"
{ read -r mirror && read -r security_mirror; } < <(bash "$(dirname "$0")/debian-archive.sh" deb)
timeout_seconds="${QUELLMAR_CHROOT_TIMEOUT:-3600}"
windows_tests="${QUELLMAR_WINDOWS_TESTS:-0}"
# Anything that changes what the tarball holds besides the package list.
layout=1

[ "$(id -u)" -eq 0 ] || { echo "$0: debootstrap and chroot need root" >&2; exit 1; }
for tool in debootstrap unshare chroot zstd ip; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing (bash scripts/install-deps.sh)" >&2; exit 1; }
done

# Every mount below stays inside this namespace and ends with it, even when
# the script is killed before its trap runs.
if [ -z "${QUELLMAR_CHROOT_NAMESPACE:-}" ]; then
  QUELLMAR_CHROOT_NAMESPACE=1 exec unshare --mount --propagation private bash "$0" ${prepare_only:+--prepare} "$release" \
    ${1+-- "$@"}
fi

started=$(date +%s)
say() { echo "== [$release, $(($(date +%s) - started)) s] $*"; }

mkdir -p "$cache/debs-$release" "$cache/ccache-$release"
[ "$windows_tests" = 0 ] || mkdir -p "$cache/windows-toolchain-$release"
root="$(mktemp -d "/var/tmp/quellmar-$release.XXXXXX")"
chmod 755 "$root"
mounted=()
cleanup() {
  local status=$? pid i
  set +e
  [ -z "${run_pid:-}" ] || kill -KILL "$run_pid" 2>/dev/null
  # Whatever still runs inside (an X server, a D-Bus daemon) holds the mounts; a process
  # that was starting one more while they were ended is caught by the next round.
  for _ in 1 2 3 4 5; do
    local found=""
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
      [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && kill -KILL "$pid" 2>/dev/null &&
        found=yes
    done
    [ -n "$found" ] || break
    sleep 0.2
  done
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount --lazy "${mounted[i]}" || true
  done
  if grep -qE " $root(/| )" /proc/self/mountinfo; then
    echo "$0: mounts are left under $root; it is not removed" >&2
  else
    rm -rf --one-file-system "$root"
  fi
  rm -f "$root".*.log
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

bind() { # bind SOURCE TARGET_IN_ROOT [OPTIONS]
  mkdir -p "$root$2"
  mount --bind "$1" "$root$2"
  mounted+=("$root$2")
  [ -z "${3:-}" ] || mount -o "remount,bind,$3" "$root$2"
}
mount_system() {
  mkdir -p "$root/proc" "$root/sys" "$root/dev"
  mount -t proc proc "$root/proc" && mounted+=("$root/proc")
  bind /sys /sys ro
  bind /dev /dev
  bind /dev/pts /dev/pts
  mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm" && mounted+=("$root/dev/shm")
  bind "$cache/debs-$release" /var/cache/apt/archives
}
unmount_all() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}"; done
  mounted=()
}
clean_env=(/usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)

# The package list of the commit under test, as the chroot gets it.
packages_script="$(git -C "$checkout" show HEAD:scripts/install-deps.sh)"
key="$(printf '%s\n%s %s\n' "$packages_script" "$layout" "$mirror" | sha256sum | cut -c1-16)"
# A chroot with the Windows packages is kept beside the one without.
variant=$release
[ "$windows_tests" = 0 ] || variant=$release+windows
tarball="$cache/$variant-$key.tar.zst"
if [ -f "$tarball" ] && [ -z "$(find "$tarball" -mmin +$((7 * 24 * 60)))" ]; then
  [ -z "$prepare_only" ] || { say "the cached chroot $(basename "$tarball") is there"; exit 0; }
  say "unpacking the cached chroot $(basename "$tarball")"
  tar --zstd -xpf "$tarball" -C "$root"
  mount_system
else
  say "debootstrap --variant=minbase $release"
  script=/usr/share/debootstrap/scripts/$release
  [ -e "$script" ] || script=/usr/share/debootstrap/scripts/sid # a release newer than debootstrap
  timeout 1200 debootstrap --variant=minbase --cache-dir="$cache/debs-$release" "$release" "$root" "$mirror" \
    "$script" > "$root.debootstrap.log" 2>&1 || { tail -n 30 "$root.debootstrap.log"; rm -f "$root.debootstrap.log"; exit 1; }
  rm -f "$root.debootstrap.log"
  case "$release" in
    bullseye | bookworm | trixie | oldstable | stable)
      cat > "$root/etc/apt/sources.list" <<EOF
deb $mirror $release main
deb $mirror $release-updates main
deb $security_mirror $release-security main
EOF
      ;;
    *)
      # Testing and unstable are signed to be valid for a week only; a mirror that lags
      # behind (or a machine that keeps a snapshot) must not stop a test chroot.
      echo 'Acquire::Check-Valid-Until "false";' > "$root/etc/apt/apt.conf.d/90moving-release"
      ;;
  esac
  # Services are not started in the chroot; the downloaded packages are kept for the next one.
  printf '#!/bin/sh\nexit 101\n' > "$root/usr/sbin/policy-rc.d" && chmod +x "$root/usr/sbin/policy-rc.d"
  echo 'APT::Keep-Downloaded-Packages "true";' > "$root/etc/apt/apt.conf.d/90keep-debs"
  # A chroot that is only packed or thrown away needs no sync to disk after each file
  # dpkg writes: those syncs make the installation slow and stall the machine's other
  # writers (X servers and desktops of tests that run meanwhile).
  echo force-unsafe-io > "$root/etc/dpkg/dpkg.cfg.d/90unsafe-io"
  mount_system
  say "the packages of install-deps.sh"
  printf '%s\n' "$packages_script" > "$root/tmp/install-deps.sh"
  timeout 1800 chroot "$root" "${clean_env[@]}" QUELLMAR_WINDOWS_TESTS="$windows_tests" bash /tmp/install-deps.sh all > "$root.packages.log" 2>&1 ||
    { tail -n 40 "$root.packages.log"; rm -f "$root.packages.log"; exit 1; }
  rm -f "$root.packages.log" "$root/tmp/install-deps.sh"
  chroot "$root" "${clean_env[@]}" apt-get autoclean -q >/dev/null # versions no longer served
  unmount_all
  say "keeping the chroot as $(basename "$tarball")"
  rm -f "$cache/$variant"-*.tar.zst
  tar --zstd -cpf "$tarball.$$.part" -C "$root" --one-file-system . && mv "$tarball.$$.part" "$tarball"
  [ -z "$prepare_only" ] || exit 0
  mount_system
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"

say "cloning $(git -C "$checkout" rev-parse --short HEAD) into the chroot"
[ -z "$(git -C "$checkout" status --porcelain --untracked-files=no)" ] ||
  echo "(changes not committed in $checkout are not in the chroot)"
git clone --quiet --no-hardlinks "$checkout" "$root/src/quellmar"
bind "$cache/ccache-$release" /var/cache/ccache
if [ "$windows_tests" != 0 ]; then
  bind "$cache/windows-toolchain-$release" /var/cache/quellmar
  say "the Windows libraries (bash scripts/build-windows-toolchain.sh)"
  timeout --kill-after=30 "$timeout_seconds" chroot "$root" "${clean_env[@]}" ${JOBS:+JOBS="$JOBS"} \
    bash -c 'cd /src/quellmar && bash scripts/build-windows-toolchain.sh' &
  run_pid=$!
  wait "$run_pid" || { status=$?; say "the Windows libraries failed with status $status"; exit "$status"; }
  run_pid=""
fi

# The tests run without a network, in a network namespace of their own: every package is in
# the chroot already, and the X servers and D-Bus daemons they start get abstract sockets
# that no X server or bus of the host, or of another chroot, can share. (Otherwise an Xvfb
# inside, which sees only the chroot's /tmp, picks a display number that one outside uses.)
say "${command[*]}"
status=0
timeout --kill-after=30 "$timeout_seconds" unshare --net -- \
  bash -c 'ip link set lo up 2>/dev/null || true; exec "$@"' loopback_up chroot "$root" "${clean_env[@]}" \
  CI="${CI:-}" QUELLMAR_WINDOWS_TESTS="$windows_tests" CTEST_OUTPUT_ON_FAILURE=1 \
  CCACHE_DIR=/var/cache/ccache CCACHE_MAXSIZE=2G \
  CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache \
  bash -c 'cd /src/quellmar && exec "$@"' run_in_clone "${command[@]}" &
# Waited for in the background, so that a signal ends the run at once, through the trap.
run_pid=$!
wait "$run_pid" || status=$?
run_pid=""
[ "$status" -ne 124 ] || echo "the run in the $release chroot took longer than ${timeout_seconds}s"
say "finished with status $status"
exit "$status"
