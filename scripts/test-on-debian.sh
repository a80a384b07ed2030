#!/bin/sh
# A Debian test stage: `make test` on a fresh machine of another Debian
# release (Debian 13, trixie, unless QUORVEL_DEBIAN_RELEASE names another:
# forky is Debian testing), made here as a root in a bubblewrap sandbox.
# Exits with the status of that `make test` (or of the command given).
#
#   scripts/test-on-debian.sh [command]
#
# The command, a shell command run in the clone's folder, takes the place of
# `make test` (for example `make test` of one build only, while looking into a
# failure: 'cmake --workflow --preset sanitizers').
#
# It also checks the Linux archive that Debian 12 ships (built there by
# `make test` or `make package`), named by QUORVEL_LINUX_ARCHIVE, on a bare
# root of the release, which has no SFML: scripts/check-linux-archive.sh
# --no-sfml. Without QUORVEL_LINUX_ARCHIVE, on a Debian 12 machine the
# archive is built first from a clone of the commit, as make package builds
# it (scripts/build-package.sh, nothing installed); elsewhere the script
# stops and asks for it. The stage then exits with the status of `make test`
# (or the command) when that failed, else with the check's.
#
# Steps:
#   1. the release's root tarball of scripts/debian-root.sh (made once by
#      mmdebstrap, cached);
#   2. a throw-away copy of it for this run, unpacked in the run's folder,
#      so every run starts from the bare root;
#   3. a fresh clone of this checkout's current commit (HEAD; changes not
#      committed are not in it) at /root/quorvel inside the root;
#   4. in the sandbox, with network: scripts/install-deps.sh, which installs
#      the launcher's packages as on a fresh machine, and
#      `scripts/build-static-deps.sh win64`, which fetches the release's
#      source packages and builds the Windows libraries;
#   5. in a sandbox without network (a network namespace of its own with its
#      loopback device up, so its Xvfb servers and Wine cannot meet the
#      displays of this machine, which share the abstract socket names):
#      `make test` (or the command) as root;
#   6. the Linux archive's check: a second throw-away copy of the bare root,
#      in which a sandbox with network installs the check's tools and the
#      system libraries that a desktop has and the program loads (X11, GL,
#      udev: $check_packages below), nothing else; then, without network,
#      scripts/check-linux-archive.sh --no-sfml on a copy of the archive.
#
# The sandbox (bwrap) sees the root as / and nothing of this machine's that
# it could change: a /dev of its own (null, zero, full, random, urandom, tty,
# its own devpts and /dev/shm), /proc of its own PID namespace with the
# kernel's settings read-only, /sys read-only, a fresh /tmp, IPC of its own.
# Its mounts live in its own mount namespace and never show on this machine.
# bwrap's --die-with-parent and --unshare-pid tie everything to bwrap: when
# bwrap or the sandbox's first process dies, the kernel ends every process
# of the sandbox.
#
# Stopping: SIGINT or SIGTERM (Ctrl-C, a CI cancel of the process group, the
# time bound) ends the sandbox and every process in it, removes the run's
# folder and exits with 130 or 143. After a SIGKILL of the process group or
# of this script nothing of the run keeps running either (bwrap dies with
# this script, and this script with the timeout process that the caller
# started: parent-death signals); the run's folder is then removed by the
# next start. The whole stage, the making of the root included, is bounded
# by QUORVEL_DEBIAN_TIMEOUT (default 3h; timeout's status 124 when it ran
# out).
#
# The Windows libraries are built from Debian's patched sources only. Where
# the mirror lacks a source package's Debian changes, `make test` skips its
# Windows stages and says so, unless QUORVEL_WINDOWS_DEPS_ALLOW_UNPATCHED=1 is
# set here: then they are built from upstream tarballs, with a warning.
#
# The caches, kept between runs under
# ${QUORVEL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvel-launcher}/debian-RELEASE/:
# roots/ (keyed on what a root is made from), apt-archives/ (the downloaded
# .deb files) and launcher-cache/ (the launcher's own cache inside the root:
# ccache, the Windows libraries keyed on what builds them, the Wine prefixes
# keyed on Wine's version). runs/ holds the runs' folders, each with a lock
# that the run holds while it lives. Needs root.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
self="$here/scripts/test-on-debian.sh"
. "$here/scripts/background-job.sh"
release=${QUORVEL_DEBIAN_RELEASE:-trixie}
# The time bound; QUORVEL_DEBIAN13_TIMEOUT is its name from before the stage
# ran other releases.
timeout_limit=${QUORVEL_DEBIAN_TIMEOUT:-${QUORVEL_DEBIAN13_TIMEOUT:-3h}}
allow_unpatched=${QUORVEL_WINDOWS_DEPS_ALLOW_UNPATCHED:-0}
cache_base=${QUORVEL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvel-launcher}
shared="$cache_base/debian-$release"

# What the archive's check installs in its bare root: its tools (Xvfb,
# xdotool, ImageMagick, objdump) and the libraries that the program takes
# from the machine, with Mesa's GL driver for Xvfb's software rendering.
check_packages="xvfb xdotool imagemagick binutils libx11-6 libxrandr2 libxinerama1 libgl1 libglx-mesa0 libudev1"
# The release on which the Linux archive is built and shipped.
shipped_release=bookworm

log() { echo "test-on-debian: $*" >&2; }
die() { log "$*"; exit 1; }

[ "$(id -u)" -eq 0 ] || die "needs root (mmdebstrap's root mode, and root inside the sandbox)"
for tool in git bwrap setpriv timeout flock tar; do
    command -v "$tool" >/dev/null 2>&1 || die "$tool not found (scripts/install-deps.sh installs it)"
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
# The archive to check: given, or built here from the commit on Debian 12.
linux_archive=${QUORVEL_LINUX_ARCHIVE:-}
if [ -n "$linux_archive" ]; then
    [ -f "$linux_archive" ] || die "QUORVEL_LINUX_ARCHIVE=$linux_archive: no such file"
    linux_archive=$(cd "$(dirname "$linux_archive")" && pwd)/$(basename "$linux_archive")
elif [ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" != "$shipped_release" ]; then
    die "no Linux archive to check: set QUORVEL_LINUX_ARCHIVE to the one that Debian 12's make test or make package left in dist/"
fi
if [ -n "$(git -C "$here" status --porcelain --untracked-files=no)" ]; then
    log "note: changes not committed are not tested; testing $commit"
fi
started=$(date +%s)

# shellcheck disable=SC2317 # called by the traps
stop() {
    trap '' INT TERM
    [ -z "$job" ] || log "stopping"
    job_stop
    log "stopped after $(($(date +%s) - started)) s"
    exit "$1"
}
trap 'stop 130' INT
trap 'stop 143' TERM

# 1. The root tarball. Debian testing's index on the mirror is past its
# Valid-Until date.
case "$release" in
    forky) set -- --apt-conf 'Acquire::Check-Valid-Until "false";' ;;
    *) set -- ;;
esac
job_run process "$here/scripts/debian-root.sh" "$@" "$release" >/dev/null ||
    die "the $release root could not be made"
tarball=$("$here/scripts/debian-root.sh" --key "$@" "$release")

# 2. This run's folder, with a lock beside it that the run holds while it
# lives. Under the runs' own lock: the folders of runs that ended without
# removing them (killed) are removed, and the new run's lock is taken before
# its folder exists, so no other start can take it for a dead one.
runs="$shared/runs"
mkdir -p "$runs"
# Removes a run's folder: renamed at once out of the runs' way, then deleted
# by a detached rm at idle I/O priority, so that neither a stop nor a start
# waits for tens of thousands of files on a busy disk. Nothing is ever
# mounted in a run's folder out here (the sandbox's mounts are its own), and
# rm stays on its file system all the same. An rm cut short leaves its
# folder to the next start. The rm keeps none of the locks this script holds
# (6: the package cache's, open during step 4; 7: the runs'; 9: the run's):
# a run that ends during step 4 would otherwise pass the package cache's
# lock to the rm, and the next run of the release would wait for the whole
# removal before its own step 4.
discard() {
    [ -e "$1" ] || return 0
    gone=$1
    case "${1##*/}" in
        removing-*) ;;
        *) mv -T "$1" "$runs/removing-${1##*/}" && gone="$runs/removing-${1##*/}" ;;
    esac
    setsid ionice -c 3 rm -rf --one-file-system "$gone" </dev/null >/dev/null 2>&1 6>&- 7>&- 8>&- 9>&- &
}
exec 7>"$runs/.lock"
job_run process flock 7
for lock in "$runs"/run-*.lock; do
    [ -f "$lock" ] || continue
    dead=${lock%.lock}
    if (exec 6<"$lock" && flock -n 6 && rm -f "$lock"); then
        log "removing the folder of an ended run, $dead"
        discard "$dead"
    fi
done
for dead in "$runs"/run-* "$runs"/removing-*; do
    # A folder without its lock: its run has ended (or its removal was cut
    # short).
    if [ -d "$dead" ] && [ ! -e "$dead.lock" ]; then
        discard "$dead"
    fi
done
lock=$(mktemp --suffix=.lock "$runs/run-XXXXXX")
exec 9<"$lock"
flock -n 9 || die "cannot lock $lock"
run=${lock%.lock}
# shellcheck disable=SC2317 # called by the trap
remove_run() {
    discard "$run"
    rm -f "$lock"
}
trap remove_run EXIT
mkdir "$run"
exec 7>&-

# The root, unpacked from the tarball.
root="$run/root"
mkdir "$root"
job_run process tar -x --numeric-owner -C "$root" -f "$tarball" || die "cannot unpack $tarball"

# 3. A fresh clone of the commit, checked out detached.
git clone --quiet --no-local --no-checkout "$here" "$root/root/quorvel"
git -C "$root/root/quorvel" checkout --quiet --detach "$commit"
# This machine's name servers; a link there would lead out of the root.
rm -f "$root/etc/resolv.conf"
cp /etc/resolv.conf "$root/etc/resolv.conf"

# The Linux archive, when none was given: built on this Debian 12 machine
# from a clone of the commit, as make package builds it.
if [ -z "$linux_archive" ]; then
    log "building the Linux archive from $commit (scripts/build-package.sh; log: $run/linux-archive.log)"
    git clone --quiet --no-local --no-checkout "$here" "$run/archive-clone"
    git -C "$run/archive-clone" checkout --quiet --detach "$commit"
    job_run process "$run/archive-clone/scripts/build-package.sh" "$run/archive-clone/build-package" \
        "$run/archive-clone/dist" >"$run/linux-archive.path" 2>"$run/linux-archive.log" || {
        tail -n 20 "$run/linux-archive.log" >&2
        die "building the Linux archive failed"
    }
    linux_archive=$(cat "$run/linux-archive.path")
fi

# The caches kept between runs: apt's downloads and the launcher's own.
mkdir -p "$shared/apt-archives/partial" "$shared/launcher-cache" "$root/root/.cache/quorvel-launcher"

# Runs the shell command $2 in the sandbox, in the clone's folder, with the
# clean environment of a root login on the new machine; $1 is "network" or
# "offline". The run's lock descriptors stay out of the sandbox. The root is
# $box, the clone's unless the archive's check sets its own.
box=$root
box_dir=/root/quorvel
sandboxed() {
    network=""
    [ "$1" = network ] || network=--unshare-net
    # shellcheck disable=SC2086
    job_run sandbox bwrap --bind "$box" / \
        --dev /dev --proc /proc --ro-bind /sys /sys \
        --perms 1777 --tmpfs /tmp --perms 1777 --tmpfs /dev/shm \
        --bind "$shared/apt-archives" /var/cache/apt/archives \
        --bind "$shared/launcher-cache" /root/.cache/quorvel-launcher \
        --unshare-pid --unshare-ipc $network --die-with-parent \
        --chdir "$box_dir" --clearenv \
        --setenv HOME /root --setenv LANG C.UTF-8 --setenv TERM dumb \
        --setenv PATH /usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        --setenv QUORVEL_WINDOWS_DEPS_ALLOW_UNPATCHED "$allow_unpatched" \
        -- /bin/sh -c "$2" 6>&- 9<&-
}

# 4. The launcher's packages, as on a fresh machine. build-static-deps.sh's
# status 3 (the mirror lacks Debian's changes of a source package) is no
# failure here: make test reports it itself. A release whose packages leave
# out the Windows build (no MinGW-w64 there, as install-deps.sh decides on
# Debian testing) builds no Windows libraries either.
# apt locks the package cache and fails at once when another run of the
# release holds it: runs take turns for this step.
# What the step prints (apt's, dpkg's and the compilers' thousands of lines)
# goes to a log in the run's folder; only a failure shows its last lines,
# before the folder is removed. make test inside the root gives its own
# lines worth reading of the install.
exec 6>"$shared/apt-archives.lock"
job_run process flock 6
log "installing the launcher's packages inside the root (log: $run/install.log)"
sandboxed network 'scripts/install-deps.sh && { ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || scripts/build-static-deps.sh win64 >/dev/null || [ $? -eq 3 ]; }' \
    >"$run/install.log" 2>&1 || {
    tail -n 20 "$run/install.log" >&2
    die "installing the launcher's packages failed"
}
# The archive's check gets a bare root of its own, with the check's tools
# and the program's system libraries only, the archive (under a fixed name,
# so no name given from outside reaches a shell command) and the check
# script of the commit beside them.
check_root="$run/check-root"
mkdir "$check_root"
job_run process tar -x --numeric-owner -C "$check_root" -f "$tarball" || die "cannot unpack $tarball"
rm -f "$check_root/etc/resolv.conf"
cp /etc/resolv.conf "$check_root/etc/resolv.conf"
mkdir "$check_root/root/archive-check"
cp "$linux_archive" "$check_root/root/archive-check/QuorvelLauncher-Linux.tar.gz"
cp "$root/root/quorvel/scripts/check-linux-archive.sh" "$check_root/root/archive-check/"
log "installing the archive check's tools inside a bare root: $check_packages"
box=$check_root box_dir=/root/archive-check
sandboxed network "export DEBIAN_FRONTEND=noninteractive && apt-get update -q && apt-get install -y -q --no-install-recommends $check_packages" \
    >"$run/check-install.log" 2>&1 || {
    tail -n 20 "$run/check-install.log" >&2
    die "installing the archive check's tools failed"
}
box=$root box_dir=/root/quorvel
exec 6>&-

# 5. The tests, without network.
log "$command inside the root (Debian $(cat "$root/etc/debian_version"))"
status=0
sandboxed offline "$command" || status=$?

# 6. The Linux archive on the bare root, without network.
log "checking the Linux archive $(basename "$linux_archive") on a bare Debian $(cat "$check_root/etc/debian_version") root"
box=$check_root box_dir=/root/archive-check
check_status=0
sandboxed offline "./check-linux-archive.sh --no-sfml ./QuorvelLauncher-Linux.tar.gz" || check_status=$?
if [ "$check_status" -eq 0 ]; then
    log "Linux archive check on Debian $release: passed"
else
    log "Linux archive check on Debian $release: FAILED (exit status $check_status)"
fi
[ "$status" -ne 0 ] || status=$check_status

log "Debian $release stage: exit status $status after $(($(date +%s) - started)) s"
exit "$status"
