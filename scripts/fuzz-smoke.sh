#!/usr/bin/env bash
# Runs every fuzz target of a build for a short, bounded time (CI's smoke run),
# each starting from its seed corpus in fuzz/corpus/ (a copy: what a run finds
# stays out of the repo). The targets run with a temporary folder of their own,
# which must be empty again afterwards: a target leaves nothing behind.
# Usage: fuzz-smoke.sh BUILD_DIR [SECONDS_EACH]
set -euo pipefail
build=${1:?usage: fuzz-smoke.sh BUILD_DIR [SECONDS_EACH]}
seconds=${2:-15}
here=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
if [[ ${#targets[@]} -eq 0 ]]; then
  echo "no fuzz targets in $build/fuzz"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tmp"
for target in "${targets[@]}"; do
  [[ -x "$target" ]] || continue
  name=$(basename "$target")
  corpus_name=${name#fuzz_}
  corpus_name=${corpus_name%_fuzz}
  mkdir -p "$work/$name"
  if [[ -d "$here/fuzz/corpus/$corpus_name" ]]; then cp -r "$here/fuzz/corpus/$corpus_name/." "$work/$name/"; fi
  echo "=== fuzz $name for ${seconds}s from $(ls "$work/$name" | wc -l) seeds"
  TMPDIR="$work/tmp" "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$work/$name/" "$work/$name" >"$work/$name.log" 2>&1 || {
    tail -n 40 "$work/$name.log"
    echo "fuzz target $name failed" >&2
    exit 1
  }
  grep -E '^(Done|#[0-9]+ *DONE)' "$work/$name.log" | tail -n 1 || true
  left=$(ls -A "$work/tmp")
  if [[ -n "$left" ]]; then
    echo "fuzz target $name left in the temporary folder: $left" >&2
    exit 1
  fi
done
