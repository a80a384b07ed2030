#!/bin/sh
# The Debian 13 (trixie) test stage: `make test` on a fresh Debian 13 machine,
# made here in a chroot. Exits with the status of that `make test` (or of
# the command given).
#
#   scripts/test-debian13.sh [command]
#
# The command, a shell command run in the clone's folder, takes the place of
# `make test` (for example `make test` of one build only, while looking into a
# failure: 'cmake --workflow --preset sanitizers').
#
# Steps:
#   1. the Debian 13 root of scripts/debian13-root.sh (made once, cached);
#   2. a throw-away copy of it for this run: an overlay whose upper layer is
#      deleted afterwards, so every run starts from the bare root;
#   3. a fresh clone of this checkout's current commit (HEAD; changes not
#      committed are not in it) at /root/quorvel inside the root;
#   4. scripts/install-deps.sh inside the root (the network is needed here),
#      which installs the launcher's packages as on a fresh Debian 13 machine,
#      and scripts/build-windows-deps.sh, which fetches Debian 13's source
#      packages for the Windows build;
#   5. `make test` (or the command) inside the root as root, without network, in a network
#      namespace of its own: its Xvfb servers and Wine cannot meet the
#      displays of this machine, which share the abstract socket names.
#
# Everything is mounted (/proc, /sys, /dev, /dev/pts, /dev/shm, the overlay
# and the caches) in a private mount namespace with a PID namespace of its
# own: nothing shows in this machine's mount table, every process of the run
# ends with it, and the mounts go with the namespace even if the run is
# killed (they are unmounted on the way out as well). The whole stage is
# bounded by QUORVEL_DEBIAN13_TIMEOUT (default 3h).
#
# Downloaded .deb files and the Windows libraries (whose cache key holds the
# Debian 13 versions) are kept beside the root between runs; the packages
# are still installed afresh on every run. Needs root.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
timeout_limit=${QUORVEL_DEBIAN13_TIMEOUT:-3h}
# The stage proves that the launcher builds and passes its tests on Debian
# 13. Where the mirror cannot give a source package's Debian changes, the
# Windows libraries are built from its upstream tarball (with a warning);
# QUORVEL_WINDOWS_DEPS_ALLOW_UNPATCHED=0 makes that an error instead.
allow_unpatched=${QUORVEL_WINDOWS_DEPS_ALLOW_UNPATCHED:-1}

log() { echo "test-debian13: $*" >&2; }
die() { log "$*"; exit 1; }

# Inside the namespaces (the script calls itself): mounts the run's root,
# clones the commit, prepares and tests. Arguments: the base root, the run's
# folder, the checkout, the commit and whether the Windows libraries may be
# built from upstream tarballs where the mirror lacks Debian's changes.
inside() {
    base=$1 run=$2 checkout=$3 commit=$4 allow_unpatched=$5 command=$6
    root="$run/merged"
    shared=$(dirname "$base")

    mounted=""
    unmount_all() {
        for target in $mounted; do
            umount "$target" 2>/dev/null || umount -l "$target" || true
        done
    }
    trap unmount_all EXIT
    trap 'exit 130' INT TERM
    # Mounts one thing; the newest is unmounted first.
    mount_at() {
        target=$1
        shift
        mount "$@" "$target"
        mounted="$target $mounted"
    }

    mkdir -p "$run/upper" "$run/work" "$root"
    mount_at "$root" -t overlay overlay -o "lowerdir=$base,upperdir=$run/upper,workdir=$run/work"
    mount_at "$root/proc" -t proc proc
    mount_at "$root/sys" --bind /sys
    mount_at "$root/dev" --bind /dev
    mount_at "$root/dev/pts" --bind /dev/pts
    mount_at "$root/dev/shm" -t tmpfs -o mode=1777 tmpfs
    # The caches kept between runs: apt's downloads and the launcher's own.
    mkdir -p "$shared/apt-archives/partial" "$shared/launcher-cache" "$root/root/.cache/quorvel-launcher"
    mount_at "$root/var/cache/apt/archives" --bind "$shared/apt-archives"
    mount_at "$root/root/.cache/quorvel-launcher" --bind "$shared/launcher-cache"
    cp /etc/resolv.conf "$root/etc/resolv.conf"

    # A fresh clone of the commit, checked out detached.
    git clone --quiet --no-local --no-checkout "$checkout" "$root/root/quorvel"
    git -C "$root/root/quorvel" checkout --quiet --detach "$commit"

    # The clean environment of a root login on the new machine.
    set -- HOME=/root LANG=C.UTF-8 TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        QUORVEL_WINDOWS_DEPS_ALLOW_UNPATCHED="$allow_unpatched"
    log "installing the launcher's packages inside the root"
    env -i "$@" chroot "$root" /bin/sh -c \
        'cd /root/quorvel && scripts/install-deps.sh && scripts/build-windows-deps.sh >/dev/null'
    log "$command inside the root (Debian $(cat "$root/etc/debian_version"))"
    # No network from here on; the loopback device is up for local sockets.
    status=0
    unshare --net -- sh -c 'ip link set lo up && exec "$@"' sh \
        env -i "$@" chroot "$root" /bin/sh -c "cd /root/quorvel && $command" || status=$?
    return "$status"
}

if [ "${1:-}" = "--inside" ]; then
    shift
    inside "$@"
    exit $?
fi

[ "$(id -u)" -eq 0 ] || die "needs root (chroot and mounts)"
for tool in git unshare chroot mount ip timeout flock; do
    command -v "$tool" >/dev/null 2>&1 || die "$tool not found"
done
command=${1:-make test}
commit=$(git -C "$here" rev-parse --verify HEAD)
if [ -n "$(git -C "$here" status --porcelain --untracked-files=no)" ]; then
    log "note: changes not committed are not tested; testing $commit"
fi

started=$(date +%s)
base=$("$here/scripts/debian13-root.sh")

# This run's own folder; removed at the end, once nothing is mounted in it
# (nothing ever is out here: the mounts live in the run's namespace).
mkdir -p "$(dirname "$base")/runs"
run=$(mktemp -d "$(dirname "$base")/runs/run-XXXXXX")
remove_run() {
    if grep -q " $run/" /proc/self/mountinfo; then
        log "something is still mounted in $run; it is left in place"
    else
        rm -rf "$run"
    fi
}
trap remove_run EXIT
trap 'exit 130' INT TERM

# The namespaces end when the stage does: unshare's child is killed when
# unshare ends, and with it every process of the run. unshare ignores
# SIGTERM while it waits for its child, so the time limit kills it outright.
status=0
timeout --signal=KILL "$timeout_limit" \
    unshare --mount --propagation private --pid --fork --kill-child -- \
    "$here/scripts/test-debian13.sh" --inside "$base" "$run" "$here" "$commit" "$allow_unpatched" "$command" || status=$?

log "Debian 13 stage: exit status $status after $(($(date +%s) - started)) s"
exit "$status"
