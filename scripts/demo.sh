#!/usr/bin/env bash
# The demo: builds the player and the examples (release preset), then plays
# the conversation example headless, fed by a short input script, and says
# where its transcript and screenshot went.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target kelpie kp_examples -j "$(nproc)"

out=$(pwd)/build/release/demo
mkdir -p "$out"
# The reader types a name into the input line and presses Enter.
cat > "$out/hello.script" <<'SCRIPT'
10 type Ada
10 key return
SCRIPT

echo "=== kelpie --headless examples/hello (the conversation as it appears):"
build/release/bin/kelpie --headless --input "$out/hello.script" \
  --transcript "$out/hello-transcript.txt" --screenshot "$out/hello-screenshot.png" \
  build/release/examples/hello.kpz </dev/null
echo "=== transcript: $out/hello-transcript.txt"
echo "=== screenshot: $out/hello-screenshot.png"
