#!/usr/bin/env bash
# The Windows part of CI: installs what it needs (scripts/windows/install-deps.sh),
# cross-builds the windows-i686 preset (npkp32.dll, its test browser, the
# tests), checks the library's export directory with the cross objdump, and
# runs the tests under Wine with an X server of its own (Xvfb). Run after the
# Linux presets (scripts/test.sh). Exits non-zero on any failure. Where Wine
# cannot run 32-bit programs (not installed, or a program of the build does
# not start under it), the runs are left out with a note and the script
# succeeds after the build and the export check.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
started=$SECONDS

bash scripts/windows/install-deps.sh
echo "=== windows-i686: configure"
cmake --preset windows-i686 >/dev/null
echo "=== windows-i686: build"
cmake --build --preset windows-i686 -j "$(nproc)"
build="$root/build/windows-i686"

echo "=== windows-i686: export directory"
bash scripts/windows/check-exports.sh "$build/bin/npkp32.dll"

skip_runs() {
  echo "=== windows-i686: NOT RUN: $1; the tests under Wine are left out on this machine."
  echo "The Windows part (build and export directory) passed in $((SECONDS - started)) s."
  exit 0
}
for tool in wine wineserver wineboot Xvfb; do
  command -v "$tool" >/dev/null || skip_runs "$tool is not installed"
done

# A Wine prefix and an X display of this run's own.
export WINEPREFIX="$build/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  wineserver -k 2>/dev/null || true
  if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  sleep 0.1
done
if [[ ! -s "$work/display" ]]; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
echo "=== windows-i686: Wine prefix and display $DISPLAY"
# The prefix is made afresh, with one Wine server for every program of the
# run (it stays until the end). Wine's own services start with the prefix,
# their output away from the tests' (ctest waits for a test's output to end).
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot --init >/dev/null 2>&1 || skip_runs "Wine cannot make its prefix (wineboot --init failed)"
# One program of the build, asked for its list of tests, shows whether Wine
# runs 32-bit programs here.
probe="$build/tests/windows/test_windows_version_resource_test.exe"
wine "$probe" --gtest_list_tests >/dev/null 2>&1 || skip_runs "Wine does not run the build's programs"

echo "=== windows-i686: test under Wine"
# Wine 8 at times loses a test's process (it dies of SIGSEGV) on a heavily
# loaded machine; the preset runs a test up to three times until it passes,
# so a test whose checks fail still fails.
ctest --preset windows-i686 -j "$(nproc)"
echo "The Windows part passed in $((SECONDS - started)) s."
