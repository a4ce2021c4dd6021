#!/usr/bin/env bash
# Long fuzzing runs by hand: each target of a build (or those named) runs for
# the given time from its seed corpus, into a corpus folder of its own that is
# kept (fuzz-out/<target>/ below the build folder), and a line of figures is
# printed per target: executions, executions a second, coverage (edges) from
# the seeds alone and at the end, features at the end, the corpus size and
# the peak memory. Each target has a temporary folder of its own, which must
# be empty again afterwards, so runs of different targets may go side by side.
# Usage: fuzz-run.sh BUILD_DIR SECONDS_EACH [TARGET...]   (e.g. fuzz_wave_fuzz)
set -euo pipefail
usage="usage: fuzz-run.sh BUILD_DIR SECONDS_EACH [TARGET...]"
build=${1:?$usage}
seconds=${2:?$usage}
shift 2
here=$(cd "$(dirname "$0")/.." && pwd)
out="$build/fuzz-out"
if [[ $# -gt 0 ]]; then
  targets=()
  for name in "$@"; do targets+=("$build/fuzz/$name"); done
else
  shopt -s nullglob
  targets=("$build"/fuzz/fuzz_*)
fi
printf '%-26s %8s %12s %9s %9s %7s %7s %7s %8s\n' target seconds execs execs/s seeds_cov cov ft corpus rss_mb
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus_name=${name#fuzz_}
  corpus_name=${corpus_name%_fuzz}
  work="$out/$name"
  mkdir -p "$work/corpus" "$work/artifacts" "$work/tmp"
  if [[ -d "$here/fuzz/corpus/$corpus_name" ]]; then cp -r "$here/fuzz/corpus/$corpus_name/." "$work/corpus/"; fi
  TMPDIR="$work/tmp" "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" >"$work/log.txt" 2>&1 || {
    tail -n 40 "$work/log.txt"
    echo "fuzz target $name failed; its artifacts are in $work/artifacts" >&2
    exit 1
  }
  first=$(grep -m 1 -E '^#[0-9]+.*INITED' "$work/log.txt")
  last=$(grep -E '^#[0-9]+' "$work/log.txt" | tail -n 1)
  stat() { sed -n "s/^stat::$1: *//p" "$work/log.txt"; }
  field() { sed -n "s/.* $1: \([0-9]*\).*/\1/p" <<<"${2:-$last}"; }
  printf '%-26s %8s %12s %9s %9s %7s %7s %7s %8s\n' "$name" "$seconds" "$(stat number_of_executed_units)" \
    "$(stat average_exec_per_sec)" "$(field cov "$first")" "$(field cov)" "$(field ft)" "$(field corp)" "$(stat peak_rss_mb)"
  left=$(ls -A "$work/tmp")
  if [[ -n "$left" ]]; then
    echo "fuzz target $name left in the temporary folder: $left" >&2
    exit 1
  fi
done
