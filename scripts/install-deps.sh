#!/bin/sh
# Installs what the launcher needs on a Debian machine:
#   - the Debian packages listed in deps/debian-packages.txt that are missing;
#   - access to Debian's source packages (deb-src), from which the Windows
#     build cross-compiles its libraries (scripts/build-windows-deps.sh).
#
# Source packages are enabled by a twin of each of the machine's own Debian
# entries (same mirror, suites and components, type deb-src), generated here
# at run time and written to files of our own in /etc/apt/sources.list.d, so
# no mirror is named in this repository. apt-get update runs only when those
# files change or a package is missing; with everything in place the script
# changes nothing and needs no network.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
list="$here/deps/debian-packages.txt"
apt_dir=${QUORVEL_APT_DIR:-/etc/apt}
twin_name=quorvel-deb-src

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# Suites of this Debian release (bookworm, bookworm-updates, ...), by codename.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")

# Prints deb-src twins of the enabled deb822 entries (*.sources) whose suites
# belong to this Debian release. Comments are dropped; every other field is
# copied as it stands.
deb822_twins() {
    [ -n "$codename" ] || return 0
    for file in "$apt_dir"/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        [ "$(basename "$file")" = "$twin_name.sources" ] && continue
        awk -v release="$codename" '
            function flush() {
                if (n > 0 && has_deb && !has_src && ours && enabled)
                    for (i = 1; i <= n; i++) print lines[i] (i == n ? "\n" : "")
                n = 0; has_deb = 0; has_src = 0; ours = 0; enabled = 1
            }
            BEGIN { n = 0; has_deb = 0; has_src = 0; ours = 0; enabled = 1 }
            /^[[:space:]]*#/ { next }
            /^[[:space:]]*$/ { flush(); next }
            {
                line = $0
                key = tolower($1)
                if (key == "types:") {
                    for (i = 2; i <= NF; i++) {
                        if ($i == "deb") has_deb = 1
                        if ($i == "deb-src") has_src = 1
                    }
                    line = "Types: deb-src"
                } else if (key == "suites:") {
                    for (i = 2; i <= NF; i++)
                        if ($i ~ ("^" release "(-[a-z-]+)?$")) ours = 1
                } else if (key == "enabled:" && tolower($2) == "no") {
                    enabled = 0
                }
                lines[++n] = line
            }
            END { flush() }
        ' "$file"
    done
}

# Prints deb-src twins of the one-line "deb ..." entries of this release in
# sources.list and *.list files.
one_line_twins() {
    [ -n "$codename" ] || return 0
    for file in "$apt_dir/sources.list" "$apt_dir"/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        [ "$(basename "$file")" = "$twin_name.list" ] && continue
        awk -v release="$codename" '
            $1 != "deb" { next }
            {
                # Options in brackets may stand between "deb" and the URI.
                i = 2
                if ($2 ~ /^\[/) { while (i < NF && $i !~ /\]$/) i++; i++ }
                if ($(i + 1) ~ ("^" release "(-[a-z-]+)?$")) { $1 = "deb-src"; print }
            }
        ' "$file"
    done
}

# Writes $2 to the twin file $1 unless it already holds exactly that; removes
# the file when there is nothing to write. Prints "changed" when it changed.
write_twin() {
    target=$1 content=$2
    if [ -z "$content" ]; then
        if [ -f "$target" ]; then
            $sudo rm -f "$target"
            echo changed
        fi
        return 0
    fi
    if [ -f "$target" ] && [ "$(cat "$target")" = "$content" ]; then
        return 0
    fi
    printf '%s\n' "$content" | $sudo tee "$target" >/dev/null
    echo changed
}

# Packages of the list that are not installed.
missing=""
for pkg in $(grep -v '^[[:space:]]*#' "$list" | sed '/^[[:space:]]*$/d'); do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    case "$status" in
        *"install ok installed"*) ;;
        *) missing="$missing $pkg" ;;
    esac
done

# Source entries: generated afresh, written only when they differ.
header="# deb-src twins of this machine's Debian entries, written by the Quorvel
# launcher's scripts/install-deps.sh for its Windows build."
twins=$(deb822_twins)
changed=$(write_twin "$apt_dir/sources.list.d/$twin_name.sources" "${twins:+$header
$twins}")
twins=$(one_line_twins)
changed="$changed$(write_twin "$apt_dir/sources.list.d/$twin_name.list" "${twins:+$header
$twins}")"

# The package lists must know the source packages: update when the twins
# changed, or when a list of sources was never fetched (a fresh machine).
need_update=""
[ -n "$changed" ] && need_update=yes
[ -n "$missing" ] && need_update=yes
if [ -z "$need_update" ] && ! ls /var/lib/apt/lists/*_Sources* >/dev/null 2>&1; then
    need_update=yes
fi

[ -z "$need_update" ] && exit 0

export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
[ -z "$missing" ] && exit 0
echo "Installing missing packages:$missing"
# shellcheck disable=SC2086
$sudo apt-get install -y -q --no-install-recommends $missing
