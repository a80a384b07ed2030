#!/bin/sh
# Makes (once) a minimal root of a Debian release for the test stages that run
# the launcher's `make test` on a fresh Debian machine (scripts/test-debian13.sh),
# and prints its folder.
#
#   scripts/debian-root.sh [--key] [--script NAME] [--apt-conf LINE]... CODENAME
#
#   CODENAME         the release: trixie, ...
#   --script NAME    debootstrap's script for it, where the codename has none
#                    of its own (Debian testing: sid)
#   --apt-conf LINE  a line of the root's apt configuration
#                    (/etc/apt/apt.conf.d/90quorvel-root), for example
#                    'Acquire::Check-Valid-Until "false";'
#   --key            print the root's folder only, make nothing
#
# The root is debootstrap's minbase variant plus git, make, sudo and
# ca-certificates, nothing of the launcher's own: the test stage installs
# those with scripts/install-deps.sh, as on a fresh machine. The packages come
# from this machine's own Debian mirror, read from its apt sources at run time
# (the URI of the entry for this machine's main suite); the root's apt
# sources are this machine's Debian entries with this machine's codename
# turned into CODENAME (CODENAME, CODENAME-updates, CODENAME-security, ...).
#
# Everything of one release lives under
# ${QUORVEL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvel-launcher}/debian-CODENAME/,
# outside every checkout; the roots in roots/<key>/root, where the key is a
# hash of what the root holds: the release, debootstrap's variant and script,
# the package choice, the root's apt sources and configuration, and the
# revision of this recipe below (raised by hand whenever a change of the
# recipe changes what a root holds). A stamp written last marks a finished
# root: a root that was cut short is made again from scratch. Makers of one
# release wait for one another.
#
# A run that uses a root holds a shared lock on roots/<key>.lock for as long
# as it lives; when a new root has been made, the other roots of the release
# whose lock can be taken are removed. Logs go to standard error, the folder
# alone to standard output. Needs root.
#
# Stopping: SIGINT or SIGTERM ends debootstrap and every process it started
# (they run in a PID namespace of their own, whose first process is killed)
# and removes the half-made root; after a SIGKILL nothing of debootstrap's is
# left either (the namespace dies with unshare, which dies with the group or
# with this script), and the next maker starts the root afresh.
set -eu
# The revision of what a root made by this recipe holds; part of the key.
recipe=2
variant=minbase
include=git,make,sudo,ca-certificates
apt_dir=${QUORVEL_APT_DIR:-/etc/apt}

log() { echo "debian-root: $*" >&2; }
die() { log "$*"; exit 1; }
usage() { die "usage: $0 [--key] [--script NAME] [--apt-conf LINE]... CODENAME"; }

key_only=""
script=""
apt_conf=""
while [ $# -gt 0 ]; do
    case "$1" in
        --key) key_only=yes ;;
        --script) [ $# -ge 2 ] || usage; script=$2; shift ;;
        --apt-conf) [ $# -ge 2 ] || usage; apt_conf="$apt_conf$2
"; shift ;;
        -*) usage ;;
        *) break ;;
    esac
    shift
done
[ $# -eq 1 ] || usage
release=$1
case "$release" in
    *[!a-z]* | "") die "not a Debian codename: $release" ;;
esac

# Prints "URI SUITE" for each enabled Debian package entry of this machine
# (deb822 *.sources files and one-line sources.list entries), one suite a line.
machine_entries() {
    for file in "$apt_dir"/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk '
            function flush() {
                if (deb && enabled)
                    for (i = 1; i <= nuri; i++)
                        for (j = 1; j <= nsuite; j++) print uris[i], suites[j]
                deb = 0; enabled = 1; nuri = 0; nsuite = 0
            }
            BEGIN { deb = 0; enabled = 1 }
            /^[[:space:]]*#/ { next }
            /^[[:space:]]*$/ { flush(); next }
            {
                key = tolower($1)
                if (key == "types:") { for (i = 2; i <= NF; i++) if ($i == "deb") deb = 1 }
                else if (key == "uris:") { for (i = 2; i <= NF; i++) uris[++nuri] = $i }
                else if (key == "suites:") { for (i = 2; i <= NF; i++) suites[++nsuite] = $i }
                else if (key == "enabled:" && tolower($2) == "no") enabled = 0
            }
            END { flush() }
        ' "$file"
    done
    for file in "$apt_dir/sources.list" "$apt_dir"/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        awk '
            $1 != "deb" { next }
            {
                # Options in brackets may stand between "deb" and the URI.
                i = 2
                if ($2 ~ /^\[/) { while (i < NF && $i !~ /\]$/) i++; i++ }
                print $i, $(i + 1)
            }
        ' "$file"
    done
}

# This machine's release's entries, their suites renamed for the root's
# release: "URI SUITE" lines.
release_entries() {
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    [ -n "$codename" ] || die "this machine's Debian codename is unknown (/etc/os-release)"
    machine_entries | awk -v from="$codename" -v to="$release" '
        $2 ~ ("^" from "(-[a-z-]+)?$") { sub("^" from, to, $2); print $1, $2 }
    ' | awk '!seen[$0]++'
}

# The root's apt sources in deb822 form, one entry per mirror.
root_sources() {
    printf '%s\n' "$1" | awk '
        { if (!($1 in suites)) order[++n] = $1; suites[$1] = suites[$1] " " $2 }
        END {
            for (i = 1; i <= n; i++) {
                if (i > 1) print ""
                print "Types: deb"
                print "URIs: " order[i]
                print "Suites:" suites[order[i]]
                print "Components: main"
                print "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
            }
        }'
}

entries=$(release_entries)
sources=$(root_sources "$entries")
key=$(printf 'recipe=%s\nrelease=%s\nvariant=%s\ninclude=%s\nscript=%s\napt-conf=%s\nsources=%s\n' \
      "$recipe" "$release" "$variant" "$include" "$script" "$apt_conf" "$sources" |
      sha256sum | cut -c1-12)
cache_base=${QUORVEL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvel-launcher}
roots="$cache_base/debian-$release/roots"
home="$roots/$key"
root="$home/root"
stamp="$home/complete"

if [ -n "$key_only" ]; then
    echo "$root"
    exit 0
fi

[ "$(id -u)" -eq 0 ] || die "needs root (debootstrap and chroot)"
mkdir -p "$roots"
# One maker of this release at a time; a second one finds the stamp once the
# first is done.
exec 9>"$roots/.lock"

# Long waits run in the background, so that a signal to this script is
# handled at once (a foreground command would be waited for first): the
# wait for another maker's lock, and debootstrap. debootstrap runs as the
# first process of a PID namespace of its own, with its mounts (/proc and
# /sys inside the root) in a private mount namespace: killing that process
# ends every process of debootstrap's, and the mounts go with the namespace.
# unshare kills it when unshare itself ends (--kill-child), and unshare gets
# SIGKILL when this script dies (setpriv's parent-death signal), so a
# SIGKILL of this script or of its process group leaves nothing running
# either.
waiting=""
making=""
# shellcheck disable=SC2317 # called by the traps
stop() {
    trap '' INT TERM
    if [ -n "$waiting" ]; then
        init=$(cat "/proc/$waiting/task/$waiting/children" 2>/dev/null || true)
        # Killing the namespace's first process ends all of it; unshare
        # returns once that is done. Before unshare has forked, or for
        # flock, the process itself.
        # shellcheck disable=SC2086
        kill -KILL ${init:-$waiting} 2>/dev/null || true
        wait "$waiting" 2>/dev/null || true
    fi
    if [ -n "$making" ]; then
        rm -rf "$home"
        log "stopped; the half-made root is removed"
    fi
    exit "$1"
}
trap 'stop 130' INT
trap 'stop 143' TERM
# Runs "$@" in the background and waits for it; returns its status.
wait_for() {
    "$@" &
    waiting=$!
    while :; do
        wait "$waiting" && waited=0 || waited=$?
        # A trapped signal interrupts wait; its trap has ended the script then.
        kill -0 "$waiting" 2>/dev/null || break
    done
    waiting=""
    return "$waited"
}

# The lock belongs to the open file of descriptor 9, which flock shares: it
# stays held after flock has ended, until this script ends.
wait_for flock 9
# The lock of the root itself, which runs hold (shared) while they use it.
: >>"$roots/$key.lock"

if [ -f "$stamp" ]; then
    echo "$root"
    exit 0
fi

command -v debootstrap >/dev/null 2>&1 || die "debootstrap not found (apt-get install debootstrap)"
mirror=$(printf '%s\n' "$entries" | awk -v s="$release" '$2 == s { print $1; exit }')
case "$mirror" in
    http://* | https://*) ;;
    *) die "no Debian mirror for this machine's release in $apt_dir's sources" ;;
esac

# A root left half-made by an earlier maker is never reused. Nothing can be
# mounted in it: debootstrap's mounts live in a private namespace.
if grep -q " $home/" /proc/self/mountinfo; then
    die "something is mounted under $home; unmount it first"
fi
making=yes
rm -rf "$home"
mkdir -p "$home"

log "making a Debian $release root in $root from $mirror (minutes; once)"
status=0
# shellcheck disable=SC2086
wait_for setpriv --pdeathsig KILL -- unshare --mount --propagation private --pid --fork --kill-child -- \
    debootstrap --variant="$variant" --include="$include" "$release" "$root" "$mirror" $script >&2 ||
    status=$?
[ "$status" -eq 0 ] || die "debootstrap failed (exit status $status)"

# The release's suites from the same mirrors, as a fresh machine has.
rm -f "$root/etc/apt/sources.list"
printf '%s\n' "$sources" >"$root/etc/apt/sources.list.d/debian.sources"
if [ -n "$apt_conf" ]; then
    printf '%s' "$apt_conf" >"$root/etc/apt/apt.conf.d/90quorvel-root"
fi
# The downloaded packages are dropped: the test stage keeps its own cache.
rm -f "$root"/var/cache/apt/archives/*.deb
touch "$stamp"
log "done"

# The older roots of this release that no run holds are removed.
for other in "$roots"/*/; do
    other=${other%/}
    if [ "$other" = "$home" ] || [ ! -d "$other" ]; then
        continue
    fi
    if grep -q " $other/" /proc/self/mountinfo; then
        log "something is mounted under $other; it is kept"
        continue
    fi
    # A subshell takes the old root's lock without waiting, and holds it
    # while the root is removed; a run that waits for it then finds no stamp.
    if (exec 8>>"$other.lock" && flock -n 8 && rm -rf "$other" && rm -f "$other.lock"); then
        log "removed the older root $other"
    fi
done
echo "$root"
