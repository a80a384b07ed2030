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
#   1. the Debian 13 root of scripts/debian-root.sh (made once, cached);
#   2. a throw-away copy of it for this run: an overlay whose upper layer is
#      deleted afterwards, so every run starts from the bare root;
#   3. a fresh clone of this checkout's current commit (HEAD; changes not
#      committed are not in it) at /root/quorvel inside the root;
#   4. scripts/install-deps.sh inside the root (the network is needed here),
#      which installs the launcher's packages as on a fresh Debian 13 machine,
#      and scripts/build-windows-deps.sh, which fetches Debian 13's source
#      packages and builds the Windows libraries;
#   5. `make test` (or the command) inside the root as root, without network,
#      in a network namespace of its own: its Xvfb servers and Wine cannot
#      meet the displays of this machine, which share the abstract socket
#      names.
#
# The root sees no device and no setting of this machine's that it could
# change: /dev is a small tmpfs of its own (null, zero, full, random,
# urandom, tty, a devpts instance of its own and a /dev/shm), /sys and
# /proc/sys are read-only. Everything is mounted in a private mount namespace
# with a PID namespace of its own, whose first process (this script, called
# with --inside) dies when unshare does (--kill-child); the kernel then ends
# every process of the namespace, and its mounts go with it. Nothing shows in
# this machine's mount table.
#
# Stopping: SIGINT or SIGTERM (Ctrl-C, a CI cancel of the process group, the
# time bound) kills the namespace's first process, waits until every process
# of the run has ended, removes the run's folder and exits with 130 or 143.
# unshare dies with this script, and this script with the timeout process
# that the caller started (parent-death signals), so after a SIGKILL of the
# process group, or of any one of them, nothing of the run keeps running
# either; its folder is then removed by the next start. The whole
# stage, the making of the root included, is bounded by
# QUORVEL_DEBIAN13_TIMEOUT (default 3h; timeout's status 124 when it ran out).
#
# The Windows libraries are built from Debian's patched sources only. Where
# the mirror lacks a source package's Debian changes, `make test` skips its
# Windows stages and says so, unless QUORVEL_WINDOWS_DEPS_ALLOW_UNPATCHED=1 is
# set here: then they are built from upstream tarballs, with a warning.
#
# The caches, kept between runs under
# ${QUORVEL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvel-launcher}/debian-trixie/:
# roots/ (keyed on what a root holds), apt-archives/ (the downloaded .deb
# files) and launcher-cache/ (the launcher's own cache inside the root:
# ccache, the Windows libraries keyed on their sources' versions, the Wine
# prefixes keyed on Wine's version). runs/ holds the runs' folders, each with
# a lock that the run holds while it lives. Needs root.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
self="$here/scripts/test-debian13.sh"
# The release: Debian 13 (trixie) unless QUORVEL_DEBIAN_RELEASE names another
# one; forky is Debian testing.
release=${QUORVEL_DEBIAN_RELEASE:-trixie}
timeout_limit=${QUORVEL_DEBIAN13_TIMEOUT:-3h}
allow_unpatched=${QUORVEL_WINDOWS_DEPS_ALLOW_UNPATCHED:-0}
cache_base=${QUORVEL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvel-launcher}
shared="$cache_base/debian-$release"

log() { echo "test-debian13: $*" >&2; }
die() { log "$*"; exit 1; }

# Inside the namespaces, as their first process (the script calls itself):
# mounts the run's root, clones the commit, prepares and tests. Arguments:
# the base root, the run's folder, the release's cache folder, the checkout,
# the commit, whether the Windows libraries may be built from upstream
# tarballs, the command.
inside() {
    base=$1 run=$2 shared=$3 checkout=$4 commit=$5 allow_unpatched=$6 command=$7
    root="$run/merged"

    mounted=""
    # shellcheck disable=SC2317 # called by the trap
    unmount_all() {
        for target in $mounted; do
            umount "$target" 2>/dev/null || umount -l "$target" || true
        done
    }
    trap unmount_all EXIT
    # Mounts one thing; the newest is unmounted first.
    mount_at() {
        target=$1
        shift
        mount "$@" "$target"
        mounted="$target $mounted"
    }
    # A character device of the root's own /dev, open to everyone.
    device() {
        mknod -m 666 "$root/dev/$1" c "$2" "$3"
    }

    mkdir -p "$run/upper" "$run/work" "$root"
    mount_at "$root" -t overlay overlay -o "lowerdir=$base,upperdir=$run/upper,workdir=$run/work"
    # /proc of the run's PID namespace, with the kernel's settings read-only.
    mount_at "$root/proc" -t proc -o nosuid,nodev,noexec proc
    mount_at "$root/proc/sys" --bind "$root/proc/sys"
    mount -o remount,bind,ro,nosuid,nodev,noexec "$root/proc/sys"
    if [ -e "$root/proc/sysrq-trigger" ]; then
        mount_at "$root/proc/sysrq-trigger" --bind "$root/proc/sysrq-trigger"
        mount -o remount,bind,ro "$root/proc/sysrq-trigger"
    fi
    # /sys read-only: Mesa and Wine read the processor's facts there.
    mount_at "$root/sys" -t sysfs -o ro,nosuid,nodev,noexec sysfs
    # A /dev of the root's own, with the nodes a Debian machine's programs
    # expect and nothing of this machine's.
    mount_at "$root/dev" -t tmpfs -o mode=755,nosuid,noexec,size=1m tmpfs
    device null 1 3
    device zero 1 5
    device full 1 7
    device random 1 8
    device urandom 1 9
    device tty 5 0
    ln -s /proc/self/fd "$root/dev/fd"
    ln -s /proc/self/fd/0 "$root/dev/stdin"
    ln -s /proc/self/fd/1 "$root/dev/stdout"
    ln -s /proc/self/fd/2 "$root/dev/stderr"
    mkdir "$root/dev/pts" "$root/dev/shm"
    # A devpts instance of its own (group 5 is Debian's tty group).
    mount_at "$root/dev/pts" -t devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5,nosuid,noexec devpts
    ln -s pts/ptmx "$root/dev/ptmx"
    mount_at "$root/dev/shm" -t tmpfs -o mode=1777,nosuid,nodev tmpfs
    # The caches kept between runs: apt's downloads and the launcher's own.
    mkdir -p "$shared/apt-archives/partial" "$shared/launcher-cache" "$root/root/.cache/quorvel-launcher"
    mount_at "$root/var/cache/apt/archives" --bind "$shared/apt-archives"
    mount_at "$root/root/.cache/quorvel-launcher" --bind "$shared/launcher-cache"
    cp /etc/resolv.conf "$root/etc/resolv.conf"

    # A fresh clone of the commit, checked out detached.
    git clone --quiet --no-local --no-checkout "$checkout" "$root/root/quorvel"
    git -C "$root/root/quorvel" checkout --quiet --detach "$commit"

    # The clean environment of a root login on the new machine. SIGINT and
    # SIGQUIT get their default action back (a background job's are ignored),
    # and the run's lock descriptors (8, 9) stay out of the root: started
    # programs there must inherit no stray descriptor.
    set -- --default-signal=INT,QUIT HOME=/root LANG=C.UTF-8 TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        QUORVEL_WINDOWS_DEPS_ALLOW_UNPATCHED="$allow_unpatched"
    log "installing the launcher's packages inside the root"
    # build-windows-deps.sh's status 3 (the mirror lacks Debian's changes of
    # a source package) is no failure here: make test reports it itself. A
    # release whose packages leave out the Windows build (no MinGW-w64 there,
    # as install-deps.sh decides on Debian testing) builds no Windows
    # libraries either.
    env -i "$@" chroot "$root" /bin/sh -c \
        'cd /root/quorvel && scripts/install-deps.sh && { ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || scripts/build-windows-deps.sh >/dev/null || [ $? -eq 3 ]; }' \
        8<&- 9<&-
    log "$command inside the root (Debian $(cat "$root/etc/debian_version"))"
    # No network from here on; the loopback device is up for local sockets.
    status=0
    unshare --net -- sh -c 'ip link set lo up && exec "$@"' sh \
        env -i "$@" chroot "$root" /bin/sh -c "cd /root/quorvel && $command" 8<&- 9<&- || status=$?
    return "$status"
}

if [ "${1:-}" = "--inside" ]; then
    shift
    inside "$@"
    exit $?
fi

[ "$(id -u)" -eq 0 ] || die "needs root (chroot and mounts)"
for tool in git unshare setpriv chroot mount mknod ip timeout flock; do
    command -v "$tool" >/dev/null 2>&1 || die "$tool not found"
done

# The time bound. timeout --foreground stays in the caller's process group,
# so Ctrl-C and a cancel of the group reach this script at once; on time-out
# it sends SIGTERM to this script alone, which then stops the run as below.
# timeout's pid is the one the caller holds: when it is killed, this script
# gets SIGKILL too (setpriv's parent-death signal), and with it the run.
if [ "${1:-}" != "--bounded" ]; then
    exec timeout --foreground --kill-after=1m "$timeout_limit" \
        setpriv --pdeathsig KILL -- "$self" --bounded "$@"
fi
shift
command=${1:-make test}
commit=$(git -C "$here" rev-parse --verify HEAD)
if [ -n "$(git -C "$here" status --porcelain --untracked-files=no)" ]; then
    log "note: changes not committed are not tested; testing $commit"
fi
started=$(date +%s)

# Long steps run as background jobs that this script waits for: a trapped
# signal interrupts `wait` at once, where a foreground command would be
# waited for first. A background job ignores SIGINT; it is stopped by stop()
# below. Each is started through setpriv so that it gets SIGKILL when this
# script dies, however that happens.
job=""
job_kind=""
# Runs "$@" as the job of kind $1: "script" (a script that stops on SIGTERM)
# or "namespace" (unshare --pid --fork --kill-child ...). Returns its status.
run_job() {
    job_kind=$1
    shift
    setpriv --pdeathsig KILL -- "$@" &
    job=$!
    while :; do
        wait "$job" && job_status=0 || job_status=$?
        kill -0 "$job" 2>/dev/null || break
    done
    job=""
    return "$job_status"
}
# Ends the job: a script gets SIGTERM; a namespace's first process gets
# SIGKILL, after which the kernel ends every process of the namespace and
# unshare returns. Waits until it has ended.
# shellcheck disable=SC2317 # called by the traps
stop() {
    trap '' INT TERM
    if [ -n "$job" ]; then
        log "stopping"
        if [ "$job_kind" = namespace ]; then
            init=$(cat "/proc/$job/task/$job/children" 2>/dev/null || true)
            # shellcheck disable=SC2086
            kill -KILL ${init:-$job} 2>/dev/null || true
        else
            kill -TERM "$job" 2>/dev/null || true
        fi
        wait "$job" 2>/dev/null || true
        job=""
    fi
    log "stopped after $(($(date +%s) - started)) s"
    exit "$1"
}
trap 'stop 130' INT
trap 'stop 143' TERM

# 1. The root, and a shared lock on it for as long as this run lives, so that
# no maker of a newer root removes it under the run.
# Debian 12's debootstrap has no script named forky (testing is made with
# sid's), and the mirror's testing index is past its Valid-Until date.
case "$release" in
    forky) set -- --script sid --apt-conf 'Acquire::Check-Valid-Until "false";' ;;
    *) set -- ;;
esac
home=$(dirname "$("$here/scripts/debian-root.sh" --key "$@" "$release")")
for attempt in 1 2 3; do
    run_job script "$here/scripts/debian-root.sh" "$@" "$release" >/dev/null ||
        die "the $release root could not be made"
    exec 8<"$home.lock"
    flock -s 8
    [ -f "$home/complete" ] && break
    # A maker of another root removed this one in between: make it again.
    exec 8<&-
    [ "$attempt" -lt 3 ] || die "the $release root was removed while starting"
done
base="$home/root"

# 2. This run's folder, with a lock beside it that the run holds while it
# lives (this script and the namespace's processes, not the root's commands).
# Under the runs' own lock: the folders of runs that ended without removing
# them (killed) are removed, and the new run's lock is taken before its
# folder exists, so no other start can take it for a dead one.
runs="$shared/runs"
mkdir -p "$runs"
exec 7>"$runs/.lock"
flock 7
for lock in "$runs"/run-*.lock; do
    [ -f "$lock" ] || continue
    dead=${lock%.lock}
    if grep -q " $dead/" /proc/self/mountinfo; then
        log "something is still mounted in $dead; it is left in place"
        continue
    fi
    if (exec 6<"$lock" && flock -n 6 && rm -rf "$dead" && rm -f "$lock"); then
        log "removed the folder of an ended run, $dead"
    fi
done
for dead in "$runs"/run-*; do
    # A folder without its lock: its run has ended.
    if [ -d "$dead" ] && [ ! -e "$dead.lock" ] && ! grep -q " $dead/" /proc/self/mountinfo; then
        rm -rf "$dead"
    fi
done
lock=$(mktemp --suffix=.lock "$runs/run-XXXXXX")
exec 9<"$lock"
flock -n 9 || die "cannot lock $lock"
run=${lock%.lock}
# The run's folder is removed once the run has ended; nothing is mounted in
# it out here (the mounts live in the run's namespace).
# shellcheck disable=SC2317 # called by the trap
remove_run() {
    if grep -q " $run/" /proc/self/mountinfo; then
        log "something is still mounted in $run; it is left in place"
    else
        rm -rf "$run" "$lock"
    fi
}
trap remove_run EXIT
mkdir "$run"
exec 7>&-

# 3. The run, in its namespaces.
status=0
run_job namespace unshare --mount --propagation private --pid --fork --kill-child -- \
    "$self" --inside "$base" "$run" "$shared" "$here" "$commit" "$allow_unpatched" "$command" || status=$?

log "Debian $release stage: exit status $status after $(($(date +%s) - started)) s"
exit "$status"
