#!/usr/bin/env bash
# Runs a program in an X display of its own (Xvfb, no window manager), for the tests that need a
# real window; exits 77 (skipped, with the reason) where there is no Xvfb.
#
#   under_xvfb.sh PROGRAM [ARGUMENT...]
set -uo pipefail

[ $# -ge 1 ] || { echo "usage: $0 PROGRAM [ARGUMENT...]"; exit 2; }
skip() { echo "skipped: $*"; exit 77; }
command -v xvfb-run >/dev/null || skip "xvfb-run is not installed (scripts/install-deps installs xvfb and xauth)"
command -v Xvfb >/dev/null || skip "Xvfb is not installed (scripts/install-deps installs xvfb and xauth)"
command -v xauth >/dev/null || skip "xauth is not installed (scripts/install-deps installs it)"
exec xvfb-run -a -s "-screen 0 1600x1200x24" "$@"
