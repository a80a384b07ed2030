#!/bin/sh
# Checks that every C++ source and header in the repository is formatted as
# .clang-format says. Prints the files that are not and exits 1; fix them with
#   git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -eu
cd "$(dirname "$0")/.."

# The files git knows. A listing that fails (no git, or a worktree whose
# repository is out of reach, as in a chroot) or lists nothing fails the
# check: clang-format given no file reads its standard input and passes.
files=$(git ls-files '*.cpp' '*.h') || {
    echo "check-format: git cannot list the C++ files here"
    exit 1
}
if [ -z "$files" ]; then
    echo "check-format: git lists no C++ file"
    exit 1
fi

# One clang-format call for every file: it goes on past a file that differs,
# names each one in its messages, and fails when any does.
status=0
# shellcheck disable=SC2086
report=$(clang-format --dry-run --Werror $files 2>&1) || status=$?
if [ "$status" -ne 0 ]; then
    unformatted=$(printf '%s\n' "$report" |
        sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
    if [ -z "$unformatted" ]; then
        # A failure that names no file (a bad .clang-format, say) as it came.
        printf 'clang-format failed:\n%s\n' "$report"
        exit 1
    fi
    echo "Not formatted as .clang-format says:"
    printf '%s\n' "$unformatted" | sed 's/^/  /'
    exit 1
fi
version=$(clang-format --version | sed -n 's/.*clang-format version \([0-9][0-9.]*\).*/\1/p')
echo "Formatting: every C++ file matches .clang-format (clang-format ${version:-of unknown version})"
