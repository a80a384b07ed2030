#!/bin/sh
# Runs a Wine command (wine and its program, wineboot) with the process's
# address space laid out the same way at every start:
#
#   tests/windows/wine-fixed-layout.sh wine PROGRAM.exe [ARGUMENT...]
#
# Debian's Wine comes without its preloader (wine64-preloader), which would
# reserve the address ranges a Windows process needs before anything else is
# mapped. Its loader, wine64, is linked at a fixed address (0x7d000000), and
# with address space randomisation the kernel starts its heap anywhere up to
# 1 GiB beyond it. About one start in 2,500 the heap covers the page Wine
# maps at 0x7ffe0000 (the shared user data): the mapping fails and the
# program ends at once with status 1 and not a word (strace: mmap(0x7ffe0000,
# ... MAP_FIXED_NOREPLACE) = -1 EEXIST, then exit_group(1)). Without
# randomisation (setarch -R, the personality ADDR_NO_RANDOMIZE, which every
# process Wine starts inherits, its server included) the heap lies right
# after the loader and the start never meets it. Where the system refuses
# that personality (a seccomp filter), the command runs as it is.
set -eu
if setarch -R true 2>/dev/null; then
    exec setarch -R "$@"
fi
exec "$@"
