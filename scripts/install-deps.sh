#!/usr/bin/env bash
# Installs the Debian packages of a list (scripts/packages.txt unless another
# is given) that are missing. As root it runs apt-get; otherwise it prints the
# exact command and stops.
# Usage: install-deps.sh [LIST]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
list=${1:-$here/packages.txt}
missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done < "$list"
# The tests check that numbers are read the same under a comma-decimal locale.
ensure_test_locale() {
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    if [[ $(id -u) -eq 0 ]] && command -v localedef >/dev/null; then
      localedef -i de_DE -c -f UTF-8 de_DE.UTF-8 || echo "could not make the de_DE.UTF-8 locale" >&2
    else
      echo "Note: no de_DE.UTF-8 locale; the locale tests will be skipped." >&2
    fi
  fi
}
if [[ ${#missing[@]} -eq 0 ]]; then
  ensure_test_locale
  exit 0
fi
if [[ $(id -u) -ne 0 ]]; then
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "Install them with:  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
ensure_test_locale
