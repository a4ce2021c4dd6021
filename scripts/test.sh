#!/usr/bin/env bash
# Installs what is missing, then configures, builds and tests both presets:
# release (g++, optimised) and asan (clang, AddressSanitizer and UBSan); then
# the Windows build (windows-i686) under Wine, scripts/windows/test.sh.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
for preset in release asan; do
  echo "=== $preset: configure"
  cmake --preset "$preset" >/dev/null
  echo "=== $preset: build"
  cmake --build --preset "$preset" -j "$jobs"
  echo "=== $preset: test"
  ctest --preset "$preset" -j "$jobs"
done
if [[ -x scripts/fuzz-smoke.sh ]]; then
  bash scripts/fuzz-smoke.sh build/asan
fi
echo "All tests of both presets passed."
# npkp32.dll for 32-bit Windows, cross-built and tested under Wine.
bash scripts/windows/test.sh
