#!/bin/sh
# Installs what the launcher needs on a Debian machine:
#   - the Debian packages listed in deps/debian-packages.txt that are missing,
#     less those of a stage that this release cannot run (the list's second
#     word: "bench" or "tests" where the package has no installation
#     candidate, "windows" where wine has none, as on Debian testing), each
#     group named in one line;
#   - access to Debian's source packages (deb-src), from which the static
#     libraries of the Linux archive and of the Windows build are compiled
#     (scripts/build-static-deps.sh).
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

# The list's entries, "package" or "package group", comments dropped.
entries() {
    sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$list"
}

# Packages of the list that are not installed, each as "package group".
not_installed() {
    entries | while read -r pkg group; do
        status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
        case "$status" in
            *"install ok installed"*) ;;
            *) echo "$pkg ${group:-}" ;;
        esac
    done
}

# True when the package lists that apt has offer $1 for installation.
has_candidate() {
    candidate=$(apt-cache policy "$1" 2>/dev/null | sed -n 's/^[[:space:]]*Candidate:[[:space:]]*//p')
    [ -n "$candidate" ] && [ "$candidate" != "(none)" ]
}

# The missing packages that this release can and should have: a "bench" or
# "tests" package without an installation candidate is left out, and so is
# every "windows" package where wine has none. With "tell", one line on standard
# error says what is left out. Needs package lists (after an apt-get update
# on a fresh machine).
wanted() {
    skipped_bench="" skipped_tests="" skipped_windows=""
    windows_here=yes
    has_candidate wine || windows_here=""
    wanted_list=""
    for line in $missing_entries; do
        pkg=${line%%:*} group=${line#*:}
        case "$group" in
            bench) has_candidate "$pkg" || { skipped_bench="$skipped_bench $pkg"; continue; } ;;
            tests) has_candidate "$pkg" || { skipped_tests="$skipped_tests $pkg"; continue; } ;;
            windows) [ -n "$windows_here" ] || { skipped_windows="$skipped_windows $pkg"; continue; } ;;
        esac
        wanted_list="$wanted_list $pkg"
    done
    [ "${1:-}" = tell ] && [ -n "$skipped_bench" ] &&
        echo "install-deps: left out, no installation candidate on this release:$skipped_bench (only make bench needs it)" >&2
    [ "${1:-}" = tell ] && [ -n "$skipped_tests" ] &&
        echo "install-deps: left out, no installation candidate on this release:$skipped_tests (the tests that need it skip, saying so)" >&2
    [ "${1:-}" = tell ] && [ -n "$skipped_windows" ] &&
        echo "install-deps: left out, as wine has no installation candidate on this release:$skipped_windows (the Windows build and its Wine tests run on Debian 12 and 13)" >&2
    echo "$wanted_list"
}

# The missing entries as "package:group" words.
missing_entries=$(not_installed | while read -r pkg group; do echo "$pkg:${group:-}"; done)

# Package lists are there (not a fresh machine).
have_lists() { ls /var/lib/apt/lists/*_Packages >/dev/null 2>&1; }

# Source entries: generated afresh, written only when they differ.
header="# deb-src twins of this machine's Debian entries, written by the Quorvel
# launcher's scripts/install-deps.sh for its static libraries."
twins=$(deb822_twins)
changed=$(write_twin "$apt_dir/sources.list.d/$twin_name.sources" "${twins:+$header
$twins}")
twins=$(one_line_twins)
changed="$changed$(write_twin "$apt_dir/sources.list.d/$twin_name.list" "${twins:+$header
$twins}")"

# What is missing and wanted, judged by the lists at hand; none on a fresh
# machine, whose lists are fetched first. A package left out (no candidate)
# does not count, so that a later run needs no network.
missing=""
[ -n "$missing_entries" ] && have_lists && missing=$(wanted)

# The package lists must know the source packages: update when the twins
# changed, when a wanted package is missing, or when a list of sources was
# never fetched (a fresh machine).
need_update=""
[ -n "$changed" ] && need_update=yes
[ -n "$missing" ] && need_update=yes
if [ -z "$need_update" ] && [ -n "$missing_entries" ] && ! have_lists; then
    need_update=yes
fi
if [ -z "$need_update" ] && ! ls /var/lib/apt/lists/*_Sources* >/dev/null 2>&1; then
    need_update=yes
fi

if [ -n "$need_update" ]; then
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -q
fi
# Judged again on the fresh lists, saying what is left out.
[ -n "$missing_entries" ] && missing=$(wanted tell)
[ -z "$(echo $missing)" ] && exit 0
echo "Installing missing packages:$missing"
# shellcheck disable=SC2086
$sudo apt-get install -y -q --no-install-recommends $missing
