#!/bin/sh
# Checks that every C++ source and header in the repository is formatted as
# .clang-format says. Prints the files that are not and exits 1; fix them with
#   git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -eu
cd "$(dirname "$0")/.."

# One clang-format call for every file: it goes on past a file that differs,
# names each one in its messages, and fails when any does.
status=0
report=$(clang-format --dry-run --Werror $(git ls-files '*.cpp' '*.h') 2>&1) || status=$?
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
echo "Formatting: every C++ file matches .clang-format"
