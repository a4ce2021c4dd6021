#!/usr/bin/env bash
# Installs what the Windows build and its tests under Wine need: the i386
# architecture (for wine32), a deb-src entry for Debian's own archive (the
# libzip source package, checked by apt against the archive's signed
# indexes), the packages of scripts/windows/packages.txt (the cross-build)
# and of scripts/windows/wine-packages.txt (Wine and Xvfb) that are missing
# (scripts/install-deps.sh). As root it does the work; otherwise it says what
# is missing and stops. A machine that has no Wine for 32-bit programs
# (wine32 cannot be installed) still gets the cross-build: the script says
# so and succeeds; scripts/windows/test.sh then leaves out the runs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src_list=/etc/apt/sources.list.d/kelpie-debian-src.sources

need_i386=0
dpkg --print-foreign-architectures | grep -qx i386 || need_i386=1
# apt knows the source package once a deb-src entry is there and its index fetched.
need_src=0
sources=$(apt-cache showsrc libzip 2>/dev/null || true)
grep -q '^Version: 1\.7\.3-1$' <<< "$sources" || need_src=1
if [[ $need_i386 -eq 1 || $need_src -eq 1 ]]; then
  if [[ $(id -u) -ne 0 ]]; then
    [[ $need_i386 -eq 1 ]] && echo "Missing: the i386 architecture (dpkg --add-architecture i386)" >&2
    [[ $need_src -eq 1 ]] && echo "Missing: Debian's source package index (a deb-src entry, for apt-get source libzip)" >&2
    echo "Run this script as root to add them." >&2
    exit 1
  fi
  if [[ $need_i386 -eq 1 ]]; then
    echo "Adding the i386 architecture"
    dpkg --add-architecture i386
  fi
  if [[ $need_src -eq 1 && ! -f "$src_list" ]]; then
    echo "Adding $src_list"
    cat > "$src_list" <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  fi
  apt-get update -qq
fi
bash "$here/../install-deps.sh" "$here/packages.txt"
if ! bash "$here/../install-deps.sh" "$here/wine-packages.txt"; then
  echo "Note: Wine for 32-bit programs could not be installed here; the Windows build is made but not run." >&2
fi
