#!/usr/bin/env bash
# Makes the seed corpora of the fuzz targets, fuzz/corpus/<target>/, from the
# tests' fixtures (tools/fuzz_seeds: the program folders of tests/programs/
# and examples/, and pictures, sounds and language files made by the tests'
# fixture code). Run it again when the fixtures change, and check the result in.
# Usage: make-fuzz-corpora.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/release}
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  (cd "$here" && cmake --preset release >/dev/null)
  build=$here/build/release
fi
cmake --build "$build" --target kp_fuzz_seeds -j 8 >/dev/null
"$build/tools/fuzz_seeds/kp_fuzz_seeds" "$here" "$here/fuzz/corpus"
