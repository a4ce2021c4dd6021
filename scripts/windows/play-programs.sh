#!/usr/bin/env bash
# Plays program cases of tests/programs/ (README.md there) with the test
# browser kpbrowser.exe and npkp32.dll under Wine, and compares what they did
# with what the case expects: the transcript, stdout, the exit status and the
# lines of stderr (message boxes and the run-time error window; the details of
# a run-time error, which only the Linux player is told, are left out). The
# garden example's playground window, as the screen shows it, is compared
# with the Linux player's headless screenshot of the same input.
# Needs DISPLAY and WINEPREFIX set (scripts/windows/test.sh does).
# Usage: play-programs.sh WINDOWS_BUILD LINUX_BUILD [CASE...]  (default: every case)
set -euo pipefail
windows_build=$(cd "${1:?usage: play-programs.sh WINDOWS_BUILD LINUX_BUILD [CASE...]}" && pwd)
linux_build=$(cd "${2:?usage: play-programs.sh WINDOWS_BUILD LINUX_BUILD [CASE...]}" && pwd)
shift 2
root=$(cd "$(dirname "$0")/../.." && pwd)
cases_dir="$root/tests/programs"
browser="$windows_build/bin/kpbrowser.exe"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [[ $# -gt 0 ]]; then
  cases=("$@")
else
  cases=()
  for folder in "$cases_dir"/*/; do cases+=("$(basename "$folder")"); done
fi

# The archive a case plays: an example the build packed, or its program/
# folder packed here with the pictures it names, named after its program file.
content_of() {
  local folder=$1 out=$2
  if [[ -f "$folder/example.txt" ]]; then
    echo "$windows_build/examples/$(tr -d ' \r\n' < "$folder/example.txt").kpz"
    return
  fi
  local kpp name files=()
  kpp=$(ls "$folder/program/"*.kpp)
  name=$(basename "$kpp" .kpp)
  files=("$folder/program/"*)
  if [[ -f "$folder/pictures.txt" ]]; then
    while read -r picture; do
      [[ -n "$picture" ]] && files+=("$windows_build/examples/pictures/$picture")
    done < "$folder/pictures.txt"
  fi
  rm -f "$out/$name.kpz"
  zip -q -X -j "$out/$name.kpz" "${files[@]}"
  echo "$out/$name.kpz"
}

# The lines of stderr a case expects of the browser.
expected_stderr() {
  local folder=$1
  [[ -f "$folder/stderr.txt" ]] || return 0
  grep -v '^  ' "$folder/stderr.txt" | sed 's/^kelpie: /kpbrowser: /' || true
}

failed=0
for name in "${cases[@]}"; do
  folder="$cases_dir/$name"
  out="$work/$name"
  mkdir -p "$out"
  content=$(content_of "$folder" "$out")
  args=(--ticks 20000 --transcript "$out/transcript.txt")
  [[ -f "$folder/input.script" ]] && args+=(--input "$folder/input.script")
  if [[ -f "$folder/args.txt" ]]; then
    while read -r arg; do [[ -n "$arg" ]] && args+=("$arg"); done < "$folder/args.txt"
  fi
  [[ "$name" == example_garden ]] && args+=(--screenshot "$out/windows.png")
  stdin=/dev/null
  [[ -f "$folder/stdin.txt" ]] && stdin="$folder/stdin.txt"
  status=0
  (cd "$out" && wine "$browser" "${args[@]}" "$content" < "$stdin" > "$out/stdout.txt" 2> "$out/stderr.txt") || status=$?

  problems=()
  expected_status=0
  [[ -f "$folder/status.txt" ]] && expected_status=$(tr -d ' \r\n' < "$folder/status.txt")
  [[ "$status" == "$expected_status" ]] || problems+=("exit status $status, not $expected_status")
  cmp -s "$folder/transcript.txt" "$out/transcript.txt" || problems+=("the transcript differs")
  expected_stdout="$folder/transcript.txt"
  [[ -f "$folder/stdout.txt" ]] && expected_stdout="$folder/stdout.txt"
  cmp -s "$expected_stdout" "$out/stdout.txt" || problems+=("stdout differs")
  expected_stderr "$folder" > "$out/stderr.expected"
  diff -q "$out/stderr.expected" "$out/stderr.txt" > /dev/null || problems+=("stderr differs")
  if [[ "$name" == example_garden ]]; then
    # The same input played by the Linux player, headless.
    "$linux_build/bin/kelpie" --headless --ticks 20000 --input "$folder/input.script" \
      --screenshot "$out/linux.png" "$linux_build/examples/garden.kpz" > /dev/null 2>&1 || true
    cmp -s "$out/linux.png" "$out/windows.png" || problems+=("the playground's pixels differ from the Linux player's")
  fi

  if [[ ${#problems[@]} -eq 0 ]]; then
    echo "ok   $name"
  else
    failed=1
    echo "FAIL $name: ${problems[*]}"
    for file in transcript.txt stdout.txt stderr.txt; do
      echo "--- $file of the browser:"
      cat "$out/$file" 2>/dev/null || true
    done
    echo "--- stderr expected:"
    cat "$out/stderr.expected"
  fi
done
exit $failed
