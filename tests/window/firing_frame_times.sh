#!/usr/bin/env bash
# Plays the making scene through the kiln in a real X window (Xvfb, drawn by Mesa), records how
# long every frame took and fails on any frame over the limit. Offscreen runs never showed the
# stalls a window did (seconds to minutes inside the pot's draw, right after firing).
#
#   firing_frame_times.sh PATH/TO/pottery
#
# Exit 0: every frame in time; 1: a slow frame, a failed step or a run that never ended;
# 77: skipped (no Xvfb, or a build whose frame times mean nothing), with the reason printed.
set -uo pipefail

[ $# -eq 1 ] || { echo "usage: $0 PATH/TO/pottery"; exit 2; }
readonly game="$1"
# 100 ms on a machine with a core to spare for each runnable program; where more programs are
# runnable than there are cores (a shared CI machine), the game gets only its share of a core, so
# the limit grows by the same factor (the stalls this looks for last seconds, not milliseconds).
limit_for_load() {
  awk -v cores="$(nproc)" '{ share = $1 / cores; printf "%d", (share > 1 ? 100 * share : 100) }' /proc/loadavg
}
# The first five frames are excused: frame 1 links the shader programs and uploads and mip-maps
# the scene's textures, and the next few meet the driver's first compile of each draw state (the
# clay dust's first particles come on frame 4). Everything later, the firing included, must keep
# the limit.
readonly excused=5
readonly run_limit_s=150  # a run this long has frozen

skip() { echo "skipped: $*"; exit 77; }
[ -n "${FIRING_CHECK_SKIP:-}" ] && skip "$FIRING_CHECK_SKIP"
command -v xvfb-run >/dev/null || skip "xvfb-run is not installed (scripts/install-deps installs xvfb and xauth)"
command -v Xvfb >/dev/null || skip "Xvfb is not installed (scripts/install-deps installs xvfb and xauth)"
command -v xauth >/dev/null || skip "xauth is not installed (scripts/install-deps installs it)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A 270 x 480 window: a quarter of the game's pixels keeps the frames cheap on a small machine;
# the positions below are screen pixels from the top left.
cat >"$work/firing.txt" <<'SCRIPT'
wait 0.5
expect-shown "Fire Button"
press 140 300
move 155 300
move 170 300
move 190 295
release
wait 0.3
click "Fire Button"
expect-hidden "Fire Button"
# The kiln (7 s), then the pot turning in the showroom light until the decoration panel opens.
wait 12.5
expect-shown "Decoration Panel"
wait 0.5
SCRIPT

# One run of the script: 0 when every frame kept the limit; 1 otherwise (the reason printed).
attempt() {
  rm -rf "$work/data" "$work/times.txt"
  # The game runs under the timeout inside xvfb-run, so a frozen game is ended and Xvfb with it.
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 640x640x24" \
    timeout --kill-after=10 "$run_limit_s" "$game" --size 270x480 --data-dir "$work/data" --scene PotteryMaking_Scene \
    --run "$work/firing.txt" --frame-times "$work/times.txt" >"$work/log.txt" 2>&1
  status=$?
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    tail -n 20 "$work/log.txt"
    echo "FAIL: the run did not end within $run_limit_s s: the window froze"
    return 1
  fi
  if [ "$status" -ne 0 ]; then
    tail -n 20 "$work/log.txt"
    echo "FAIL: the scripted run failed (exit $status)"
    return 1
  fi
  # Xvfb has no GPU: Mesa draws in software, which pays for every sample of a multisampled
  # window, so the window is made single-sampled.
  if ! grep -q "The window is drawn without multisampling" "$work/log.txt"; then
    echo "FAIL: the window drawn in software kept its multisampling"
    return 1
  fi
  # The kiln and the showroom take over 13 s of game time at 60 frames a second.
  local limit_ms
  limit_ms=$(limit_for_load)
  awk -v limit="$limit_ms" -v excused="$excused" '
    { frames = $1; if ($1 > excused && $2 > limit) { slow = slow sprintf(" %d (%.0f ms)", $1, $2); ++count } }
    $1 > excused && $2 > worst { worst = $2; worstFrame = $1 }
    END {
      if (frames < 780) { printf "FAIL: only %d frames were recorded\n", frames; exit 1 }
      printf "%d frames; the slowest after the first %d: frame %d, %.1f ms\n", frames, excused, worstFrame, worst
      if (count > 0) { printf "FAIL: %d frames over %d ms:%s\n", count, limit, slow; exit 1 }
    }' "$work/times.txt"
}

# A freeze comes back on every run; a lone frame over the limit on a loaded machine (another
# program took the CPU) does not. So a slow frame counts only when a second run meets one too.
attempt && exit 0
echo "one more run, to tell a freeze from a loaded machine"
attempt && exit 0
exit 1
