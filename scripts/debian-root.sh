#!/bin/sh
# Makes (once) a minimal root of a Debian release, as a tarball, for the test
# stages that run the launcher's `make test` on a fresh Debian machine
# (scripts/test-on-debian.sh), and prints the tarball's path.
#
#   scripts/debian-root.sh [--key] [--apt-conf LINE]... CODENAME
#
#   CODENAME         the release: trixie, forky, ...
#   --apt-conf LINE  a line of apt's configuration, while making the root and
#                    in it (mmdebstrap writes it to its apt.conf.d), for
#                    example 'Acquire::Check-Valid-Until "false";'
#   --key            print the tarball's path only, make nothing
#
# mmdebstrap makes the root: Debian's minbase variant plus git, make, sudo and
# ca-certificates, nothing of the launcher's own (the test stage installs
# those with scripts/install-deps.sh, as on a fresh machine). The packages
# come from this machine's own Debian mirrors, as apt reads them from its
# configuration at run time (`apt-get indextargets`): every site, suite and
# component of this machine's release, the suites renamed for CODENAME
# (bookworm-updates becomes CODENAME-updates, ...). Those are the root's apt
# sources too.
#
# Everything of one release lives under
# ${QUORVEL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvel-launcher}/debian-CODENAME/,
# outside every checkout: the root in roots/<key>/root.tar, where the key is a
# hash of what the root is made from: this script itself, the recipe (its
# comment lines left out, so that an edit of a comment keeps the root), the
# release, the package choice, the root's apt sources and configuration, and
# mmdebstrap's version. The tarball is renamed into place once complete, so
# a root that was cut short is never used; when a new root has been made,
# the release's other roots are removed (a run that is unpacking one keeps
# it open, which is enough). The packages mmdebstrap downloads are kept in
# the release's apt-archives/, which the test stages share. Makers of one
# release wait for one another. Logs go to standard error, the path alone to
# standard output. Needs root.
#
# mmdebstrap runs in a bubblewrap sandbox with a PID and mount namespace of
# its own: its mounts (/proc, /dev, the package cache inside its root) never
# show on this machine, and when the sandbox's first process ends, every
# process of it ends. SIGINT or SIGTERM stops it that way and removes the
# half-made root; after a SIGKILL of this script or its process group the
# sandbox dies too (bwrap dies with this script, its sandbox with bwrap), and
# the next maker starts afresh.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/background-job.sh"
variant=minbase
include=git,make,sudo,ca-certificates

log() { echo "debian-root: $*" >&2; }
die() { log "$*"; exit 1; }
usage() { die "usage: $0 [--key] [--apt-conf LINE]... CODENAME"; }

key_only=""
apt_conf=""
while [ $# -gt 0 ]; do
    case "$1" in
        --key) key_only=yes ;;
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

# The root's apt sources in deb822 form: one entry per site and component,
# with this machine's suites of its own release renamed for the root's.
root_sources() {
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    [ -n "$codename" ] || die "this machine's Debian codename is unknown (/etc/os-release)"
    # shellcheck disable=SC2016 # apt's format, not the shell's
    apt-get indextargets --format '$(SITE) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' |
        awk -v from="$codename" -v to="$release" '
            $2 ~ ("^" from "(-[a-z-]+)?$") {
                sub("^" from, to, $2)
                entry = $1 " " $3
                if (!(entry in suites)) order[++n] = entry
                if (index(suites[entry] " ", " " $2 " ") == 0) suites[entry] = suites[entry] " " $2
            }
            END {
                for (i = 1; i <= n; i++) {
                    split(order[i], part, " ")
                    if (i > 1) print ""
                    print "Types: deb"
                    print "URIs: " part[1]
                    print "Suites:" suites[order[i]]
                    print "Components: " part[2]
                    print "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
                }
            }'
}

command -v mmdebstrap >/dev/null 2>&1 || die "mmdebstrap not found (apt-get install mmdebstrap)"
command -v bwrap >/dev/null 2>&1 || die "bwrap not found (apt-get install bubblewrap)"
sources=$(root_sources)
[ -n "$sources" ] || die "no Debian entry of this machine's release in apt's sources (apt-get indextargets)"
key=$(
    {
        grep -v '^[[:space:]]*#' "$0"
        printf 'release=%s\nvariant=%s\ninclude=%s\napt-conf=%s\nsources=%s\n' \
            "$release" "$variant" "$include" "$apt_conf" "$sources"
        mmdebstrap --version
    } | sha256sum | cut -c1-12
)
cache_base=${QUORVEL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvel-launcher}
shared="$cache_base/debian-$release"
roots="$shared/roots"
home="$roots/$key"
tarball="$home/root.tar"

if [ -n "$key_only" ]; then
    echo "$tarball"
    exit 0
fi

[ "$(id -u)" -eq 0 ] || die "needs root (mmdebstrap's root mode)"
mkdir -p "$roots" "$shared/apt-archives/partial"

making=""
# shellcheck disable=SC2317 # called by the traps
stop() {
    trap '' INT TERM
    job_stop
    if [ -n "$making" ]; then
        rm -rf "$home"
        log "stopped; the half-made root is removed"
    fi
    exit "$1"
}
trap 'stop 130' INT
trap 'stop 143' TERM

# One maker of this release at a time; a second one finds the tarball once
# the first is done. The lock belongs to the open file of descriptor 9,
# which flock shares: it stays held after flock has ended.
exec 9>"$roots/.lock"
job_run process flock 9

if [ -f "$tarball" ]; then
    echo "$tarball"
    exit 0
fi

making=yes
rm -rf "$home"
mkdir -p "$home"
printf '%s\n' "$sources" >"$home/debian.sources"
set --
while IFS= read -r line; do
    [ -z "$line" ] || set -- "$@" --aptopt="$line"
done <<EOF
$apt_conf
EOF

# apt locks the package cache, which the release's test stages share, and
# fails at once when one of them holds it: wait for its turn.
exec 8>"$shared/apt-archives.lock"
job_run process flock 8
log "making a Debian $release root in $tarball (minutes; once)"
# The release's package cache is mounted at the root's own while apt fills
# it, and unmounted before mmdebstrap's clean-up empties the root's.
export QUORVEL_ROOT_ARCHIVES="$shared/apt-archives"
status=0
# shellcheck disable=SC2016 # the hooks' own shell expands them
job_run sandbox bwrap --bind / / --dev /dev --proc /proc --perms 1777 --tmpfs /tmp \
    --unshare-pid --unshare-ipc --die-with-parent -- \
    mmdebstrap --mode=root --format=tar --variant="$variant" --include="$include" "$@" \
    --dpkgopt=force-unsafe-io \
    --skip=download/empty \
    --setup-hook='mkdir -p "$1/var/cache/apt/archives"' \
    --setup-hook='mount --bind "$QUORVEL_ROOT_ARCHIVES" "$1/var/cache/apt/archives"' \
    --customize-hook='umount "$1/var/cache/apt/archives"' \
    "$release" "$home/root.tar.part" "$home/debian.sources" 8>&- 9>&- >&2 ||
    status=$?
[ "$status" -eq 0 ] || die "mmdebstrap failed (exit status $status)"
mv "$home/root.tar.part" "$tarball"
making=""
log "done"

# The release's other roots are removed; a run unpacking one holds it open.
for other in "$roots"/*/; do
    other=${other%/}
    [ "$other" = "$home" ] || { rm -rf "$other" && log "removed the older root $other"; }
done
echo "$tarball"
