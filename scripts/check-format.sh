#!/bin/sh
# Checks that every C++ source and header in the repository is formatted as
# .clang-format says. Prints the files that are not and exits 1; fix them with
#   git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -eu
cd "$(dirname "$0")/.."

unformatted=""
for file in $(git ls-files '*.cpp' '*.h'); do
    if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
        unformatted="$unformatted $file"
    fi
done

if [ -n "$unformatted" ]; then
    echo "Not formatted as .clang-format says:"
    for file in $unformatted; do
        echo "  $file"
    done
    exit 1
fi
echo "Formatting: every C++ file matches .clang-format"
