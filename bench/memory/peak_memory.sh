#!/usr/bin/env bash
# Peak memory (maximum resident set) of the headless player for the example
# programs and for a program that keeps 1,000 processes running, beside the
# player's own floor: a program whose main task ends at once.
#
#   bash bench/memory/peak_memory.sh [BUILD_DIR]    (default build/release)
#
# Each figure is the largest of three runs' maximum resident set, in KiB, as
# GNU time reports it; every run must end with status 0.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
player="$build/bin/kelpie"
examples="$build/examples"
[[ -x "$player" ]] || { echo "no player at $player" >&2; exit 1; }
for example in hello guess garden; do
  [[ -f "$examples/$example.kpz" ]] || { echo "no example $examples/$example.kpz (build the examples)" >&2; exit 1; }
done
command -v zip >/dev/null || { echo "zip is needed" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "GNU time (/usr/bin/time) is needed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# task NAME BODY...: a task file whose lines are the given items, each
# "INSTRUCTION text" or "LABEL name"; main has the main task's header, every
# other task a sub-task's.
task() {
  local name=$1
  shift
  {
    if [[ $name == main ]]; then
      printf 'Kelpie task\nmain\nDescription:\n-\nAuthor:\n-\nVersion: 1\nBoxes:\n\nItems:\n'
    else
      printf 'Kelpie task\n%s\nKey:\nnone\nDescription: -\nParameters:\n\nBoxes:\n\nItems:\n' "$name"
    fi
    local n=1 item
    for item in "$@"; do
      printf '%d\n%s\n%s\n' "$n" "${item%% *}" "${item#* }"
      n=$((n + 1))
    done
  } >"$work/$name.kpt"
}

# program NAME TASK...: packs the program file and the task files into NAME.kpz.
program() {
  local name=$1
  shift
  { printf 'Kelpie program\n%s\nTasks:\n' "$name"; printf '%s\n' "$@"; } >"$work/$name.kpp"
  local files=("$work/$name.kpp")
  local t
  for t in "$@"; do files+=("$work/$t.kpt"); done
  (cd "$work" && zip -q -X -j "$name.kpz" "${files[@]}")
}

task main 'INSTRUCTION 65 '
program empty main
rm "$work"/*.kpt

# 1,000 processes, each counting for ever; main starts them and counts too.
task worker 'INSTRUCTION 32 "started\\"' 'INSTRUCTION 62 ' 'LABEL again' 'INSTRUCTION 30 1' 'INSTRUCTION 1 1' 'INSTRUCTION 17 @again'
task main 'INSTRUCTION 53 1000' 'LABEL start' 'INSTRUCTION 66 worker' 'INSTRUCTION 19 @start' \
  'LABEL spin' 'INSTRUCTION 30 1' 'INSTRUCTION 17 @spin'
program processes main worker
started=$("$player" --headless --ticks 60 "$work/processes.kpz" </dev/null 2>/dev/null | grep -c started || true)
[[ $started == 1000 ]] || { echo "the 1,000-process program started $started processes" >&2; exit 1; }

printf '5 key right arrow\n8 click 130,95\n12 key space\n20 ctrl-click 130,95\n' >"$work/garden.script"

# peak LABEL ARGS...: the largest maximum resident set of three runs.
peak() {
  local label=$1
  shift
  local best=0 run kib
  for run in 1 2 3; do
    /usr/bin/time -f '%M %x' -o "$work/time.txt" "$player" --headless "$@" </dev/null >/dev/null 2>&1 || true
    read -r kib status < <(tail -1 "$work/time.txt")
    [[ $status == 0 ]] || { echo "$label: the player ended with status $status" >&2; exit 1; }
    (( kib > best )) && best=$kib
  done
  printf '%-34s %8d KiB  %6.1f MiB\n' "$label" "$best" "$(echo "$best / 1024" | bc -l)"
}

peak "empty program (reference)" --ticks 100 "$work/empty.kpz"
peak "hello" --ticks 400 "$examples/hello.kpz"
peak "guess" --ticks 400 "$examples/guess.kpz"
peak "garden" --ticks 400 --input "$work/garden.script" "$examples/garden.kpz"
peak "1,000 processes, 400 ticks" --ticks 400 "$work/processes.kpz"
