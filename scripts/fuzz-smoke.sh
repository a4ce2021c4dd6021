#!/usr/bin/env bash
# Runs every fuzz target of a build for a short, bounded time (CI's smoke run).
# Usage: fuzz-smoke.sh BUILD_DIR [SECONDS_EACH]
set -euo pipefail
build=${1:?usage: fuzz-smoke.sh BUILD_DIR [SECONDS_EACH]}
seconds=${2:-15}
shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
if [[ ${#targets[@]} -eq 0 ]]; then
  echo "no fuzz targets in $build/fuzz"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in "${targets[@]}"; do
  [[ -x "$target" ]] || continue
  name=$(basename "$target")
  mkdir -p "$work/$name"
  echo "=== fuzz $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$work/$name/" "$work/$name" >"$work/$name.log" 2>&1 || {
    tail -n 40 "$work/$name.log"
    echo "fuzz target $name failed" >&2
    exit 1
  }
  grep -E '^(Done|#[0-9]+ *DONE)' "$work/$name.log" | tail -n 1 || true
done
