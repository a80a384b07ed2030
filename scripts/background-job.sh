# shellcheck shell=sh
# Sourced by the scripts of the Debian test stages (scripts/test-on-debian.sh,
# scripts/debian-root.sh): runs their long steps as a background job that the
# script waits for, and stops that job on a signal.
#
# A trapped signal interrupts the shell's `wait` at once, where a command in
# the foreground would be waited for first; so a script that runs its long
# steps through job_run handles SIGINT and SIGTERM within a moment. Each job
# gets SIGKILL when the script dies, however that happens (setpriv's
# parent-death signal), and starts with SIGINT and SIGQUIT at their default
# actions (a shell's background commands would ignore them, and so would
# everything they start).
#
# A job is one of two kinds:
#   sandbox  a bwrap sandbox with its own PID namespace (--unshare-pid
#            --die-with-parent): stopped by killing bwrap's child, the
#            namespace's first process, whereupon the kernel ends every
#            process of the namespace before bwrap returns;
#   process  any other command (a script that cleans up on SIGTERM, flock):
#            stopped with SIGTERM.
# job_stop returns once the job has ended.

job=""
job_kind=""

# Runs "$@" as a job of kind $1 and waits for it; returns its exit status.
job_run() {
    job_kind=$1
    shift
    setpriv --pdeathsig KILL -- env --default-signal=INT,QUIT "$@" &
    job=$!
    while :; do
        wait "$job" && job_status=0 || job_status=$?
        # A trapped signal interrupted wait: the trap has ended the script
        # then, unless the job has ended too.
        kill -0 "$job" 2>/dev/null || break
    done
    job=""
    return "$job_status"
}

# Stops the running job, if any, and waits until it has ended.
job_stop() {
    [ -n "$job" ] || return 0
    if [ "$job_kind" = sandbox ]; then
        first=$(cat "/proc/$job/task/$job/children" 2>/dev/null || true)
        # Before bwrap has forked, bwrap itself.
        # shellcheck disable=SC2086
        kill -KILL ${first:-$job} 2>/dev/null || true
    else
        kill -TERM "$job" 2>/dev/null || true
    fi
    wait "$job" 2>/dev/null || true
    job=""
}
