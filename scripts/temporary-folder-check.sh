# shellcheck shell=sh
# Sourced by the scripts that run test suites (scripts/run-tests.sh,
# scripts/repeat-tests.sh): runs a suite with a temporary folder of its own
# and fails naming what the tests left in it.

# Runs "$@" with a temporary folder (TMPDIR) of its own, and fails naming
# what was left in it: every test removes the files and folders it made, a
# test program's that it killed on purpose included. The folder is removed
# either way.
leaving_no_temporary_files() {
    private_tmp=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-test-run.XXXXXX")
    # Open to all, as the system's temporary folder is: the tests that drop
    # root's rights (running as nobody) still reach the folders they make.
    chmod 1777 "$private_tmp"
    run_status=0
    (
        export TMPDIR="$private_tmp"
        "$@"
    ) || run_status=$?
    left_behind=$(ls -A "$private_tmp" | paste -sd ' ' -)
    rm -rf "$private_tmp"
    if [ -n "$left_behind" ]; then
        echo "Left in the temporary folder by the tests: $left_behind"
        [ "$run_status" -ne 0 ] || run_status=1
    fi
    return "$run_status"
}
