#!/bin/sh
# scripts/check-engine-state on the sample object (engine_state_sample.cpp): it fails, naming
# every writable static of the engine's namespace and none of the constants or foreign names.
#   check_engine_state_test.sh CHECK-SCRIPT SAMPLE-OBJECT...
set -u
check=$1
shift
output=$("$check" "$@" 2>&1)
status=$?
failed=0
[ "$status" -eq 1 ] || { echo "expected exit 1, got $status"; failed=1; }
for name in 'plat::sample::frameCounter' 'plat::sample::lastMessage' 'plat::sample::perThreadCount' \
            'plat::sample::Registry::entries' 'plat::sample::NextTicket()::ticket'; do
  printf '%s\n' "$output" | grep -qF "$name" || { echo "not named: $name"; failed=1; }
done
for name in 'kTable' 'kName' 'unrelatedCounter'; do
  printf '%s\n' "$output" | grep -qF "$name" && { echo "named, but it is no engine state: $name"; failed=1; }
done
[ "$failed" -eq 0 ] || { printf 'the check said:\n%s\n' "$output"; exit 1; }
echo "every writable static named, no constant"
