#!/usr/bin/env bash
# The idle cost of the player in a window: the CPU time the player uses over
# a fixed wall time while its program runs but its playground does not change
# (the garden example after its start: every process has finished, the 1 ms
# timer still ticks every 10 ms, and nothing is drawn), beside two references
# measured in the same run: the same player idle with no program running (a
# program that ends at once, which stops the timer), and the least any GTK
# program costs that wakes every 10 ms and does nothing (bench_gtk_idle_reference).
# All on an X server of the script's own (Xvfb).
#
#   bash bench/idle_cost.sh [BUILD_DIR] [SECONDS]     (default build/release, 10)
#
# Prints the CPU time of each, as a share of one core.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
seconds=${2:-10}
player="$build/bin/kelpie"
[[ -x "$player" ]] || { echo "no player at $player (build the release preset first)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is needed" >&2; exit 1; }

work=$(mktemp -d)
server=""
cleanup() {
  [[ -n "$server" ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
server=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
display=":$(head -1 "$work/display")"

# A program that ends at once: EXIT PROGRAM, the first line of main.
mkdir "$work/ends"
printf 'Kelpie program\nends\nTasks:\nmain\n' >"$work/ends/ends.kpp"
printf 'Kelpie task\nmain\nDescription:\nEnds at once.\nAuthor:\nbench\nVersion: 1\nBoxes:\n\nItems:\n1\nINSTRUCTION\n65\n' \
  >"$work/ends/main.kpt"
(cd "$work/ends" && zip -qj ../ends.kpz ends.kpp main.kpt)

ticks_per_second=$(getconf CLK_TCK)
# CPU time (utime + stime) of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Runs the program with its arguments; prints its CPU share over the measured time.
measure() {
  DISPLAY=$display GDK_BACKEND=x11 NO_AT_BRIDGE=1 GDK_SCALE=1 GDK_DPI_SCALE=1 GSETTINGS_BACKEND=memory \
    SDL_AUDIODRIVER=dummy TMPDIR="$work" "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 2  # start-up: the window, the content, the first ticks
  local start
  start=$(cpu_ticks "$pid")
  sleep "$seconds"
  local end
  end=$(cpu_ticks "$pid")
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v t=$((end - start)) -v hz="$ticks_per_second" -v s="$seconds" \
    'BEGIN { printf "%.2f %% of one core (%d ms of CPU in %d s)\n", 100 * t / hz / s, 1000 * t / hz, s }'
}

echo "garden, running, playground unchanged:     $(measure "$player" "$build/examples/garden.kpz")"
echo "reference, the player, no program running: $(measure "$player" "$work/ends.kpz")"
if [[ -x "$build/bench/bench_gtk_idle_reference" ]]; then
  echo "reference, GTK waking every 10 ms:         $(measure "$build/bench/bench_gtk_idle_reference")"
fi
