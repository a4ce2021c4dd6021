#!/usr/bin/env bash
# The counting loop (LOAD BOX i, ADD NUMBER 1, STORE BOX i, COMPARE NUMBER
# 1000000, JUMP < @loop) in Lua 5.4 on a global variable, beside the run
# time's own (bench_scheduler_bench's BM_CountingLoopPass, through rt_Perform)
# and the plain switch interpreter of the same loop, in one run. The figures
# are iterations of the loop a second, the median of five runs each; one
# iteration is five commands.
#
#   bash bench/lua/counting_loop.sh [BUILD_DIR]    (default build/release)
#
# Installs the Debian package lua5.4 when it is missing (root, or sudo).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
bench="$build/bench/bench_scheduler_bench"
[[ -x "$bench" ]] || { echo "no benchmark at $bench (build the target bench_scheduler_bench)" >&2; exit 1; }

if ! command -v lua5.4 >/dev/null; then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo=sudo
  $sudo apt-get install -y -q lua5.4 >/dev/null
fi

median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# i counts from 0 to 1,000,000 on a global, ten times over, as the loop
# does between its JUMP ALWAYS @start.
lua_rate() {
  lua5.4 -e '
    local rounds = 10
    local started = os.clock()
    for _ = 1, rounds do
      i = 0
      repeat i = i + 1 until not (i < 1000000)
    end
    print(string.format("%.0f", rounds * 1000000 / (os.clock() - started)))'
}

lua=$(for _ in 1 2 3 4 5; do lua_rate; done | median)

# Commands a second of the median repetition (items_per_second, the 7th
# column of the benchmark's CSV).
commands_per_second() {
  "$bench" --benchmark_filter="^$1\$" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null | awk -F, -v name="\"$1_median\"" '$1 == name {print $7}'
}
run_time=$(commands_per_second BM_CountingLoopPass)
plain=$(commands_per_second BM_PlainSwitchCountingLoop)

awk -v lua="$lua" -v rt="$run_time" -v plain="$plain" 'BEGIN {
  printf "run time, through rt_Perform   %12.0f iterations/s\n", rt / 5
  printf "plain switch interpreter       %12.0f iterations/s\n", plain / 5
  printf "Lua 5.4, a global variable     %12.0f iterations/s\n", lua
  printf "run time / Lua                 %12.2f\n", rt / 5 / lua
  printf "run time / plain (time)        %12.2f\n", plain / rt
}'
