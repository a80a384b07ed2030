#!/bin/sh
# Makes (once) a minimal Debian 13 (trixie) root for the Debian 13 test stage
# (scripts/test-debian13.sh), and prints its folder.
#
#   scripts/debian13-root.sh        make the root if it is missing, print it
#   scripts/debian13-root.sh --key  print the root's folder only, make nothing
#
# The root is debootstrap's minbase variant plus git, make, sudo and
# ca-certificates, nothing of the launcher's own: the test stage installs
# those with scripts/install-deps.sh, as on a fresh machine. The packages come
# from this machine's own Debian mirror, read from its apt sources at run time
# (the URI of the entry for this release's main suite); the root's apt
# sources are this machine's Debian entries with the release's codename
# turned into trixie (trixie, trixie-updates, trixie-security, ...).
#
# The root lives under ${QUORVEL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvel-launcher}/debian13-<key>/root,
# outside every checkout; the key is a hash of the suite, the package choice
# and this script. A stamp written last marks a finished root: a root that
# was cut short is made again from scratch. Runs wait for one another. Logs
# go to standard error, the folder alone to standard output. Needs root.
set -eu
suite=trixie
variant=minbase
include=git,make,sudo,ca-certificates
apt_dir=${QUORVEL_APT_DIR:-/etc/apt}
# Making the root downloads a few hundred packages; it never takes an hour.
make_timeout=${QUORVEL_DEBIAN13_ROOT_TIMEOUT:-1h}

log() { echo "debian13-root: $*" >&2; }
die() { log "$*"; exit 1; }

cache_base=${QUORVEL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvel-launcher}
key=$(printf 'suite=%s\nvariant=%s\ninclude=%s\nrecipe=%s\n' "$suite" "$variant" "$include" \
      "$(sha256sum <"$0" | cut -c1-16)" | sha256sum | cut -c1-12)
home="$cache_base/debian13-$key"
root="$home/root"
stamp="$home/.root-complete"

if [ "${1:-}" = "--key" ]; then
    echo "$root"
    exit 0
fi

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

# This release's entries, their suites renamed for trixie: "URI SUITE" lines.
trixie_entries() {
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    [ -n "$codename" ] || die "this machine's Debian codename is unknown (/etc/os-release)"
    machine_entries | awk -v from="$codename" -v to="$suite" '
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

[ "$(id -u)" -eq 0 ] || die "needs root (debootstrap and chroot)"
mkdir -p "$cache_base"
# One maker at a time; a second caller finds the stamp once the first is done.
exec 9>"$cache_base/.debian13-lock"
flock 9

if [ -f "$stamp" ]; then
    echo "$root"
    exit 0
fi

command -v debootstrap >/dev/null 2>&1 || die "debootstrap not found (apt-get install debootstrap)"
entries=$(trixie_entries)
mirror=$(printf '%s\n' "$entries" | awk -v s="$suite" '$2 == s { print $1; exit }')
case "$mirror" in
    http://* | https://*) ;;
    *) die "no Debian mirror for this release in $apt_dir's sources" ;;
esac

# A root left half-made by an earlier run is never reused. Nothing can be
# mounted in it: every mount of the stage is made in a private namespace.
if grep -q " $home/" /proc/self/mountinfo; then
    die "something is mounted under $home; unmount it first"
fi
rm -rf "$home"
mkdir -p "$home"

log "making a Debian 13 root in $root from $mirror (minutes; once)"
# debootstrap mounts /proc and /sys inside the root while it works; in a
# mount namespace of its own those mounts end with it, whatever happens.
timeout --kill-after=1m "$make_timeout" \
    unshare --mount --propagation private -- \
    debootstrap --variant="$variant" --include="$include" "$suite" "$root" "$mirror" >&2 ||
    die "debootstrap failed"

# The release's suites from the same mirrors, as a fresh trixie machine has.
rm -f "$root/etc/apt/sources.list"
root_sources "$entries" >"$root/etc/apt/sources.list.d/debian.sources"
# The downloaded packages are dropped: the test stage keeps its own cache.
rm -f "$root"/var/cache/apt/archives/*.deb
touch "$stamp"
log "done"
echo "$root"
