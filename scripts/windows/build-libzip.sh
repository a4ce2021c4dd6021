#!/usr/bin/env bash
# Cross-builds libzip 1.7.3 as a static library for i686-w64-mingw32 from
# Debian's own source package (apt-get source: the files are checked against
# the archive's signed indexes) with Debian's libz-mingw-w64-dev, and
# installs it below PREFIX. Does nothing when PREFIX already holds this
# version. Needs the deb-src entry of scripts/windows/install-deps.sh.
# Usage: build-libzip.sh PREFIX
set -euo pipefail
prefix=${1:?usage: build-libzip.sh PREFIX}
version=1.7.3-1
here=$(cd "$(dirname "$0")" && pwd)
stamp="$prefix/libzip-$version.stamp"
if [[ -f "$stamp" && -f "$prefix/lib/libzip.a" && -f "$prefix/include/zip.h" ]]; then
  exit 0
fi
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
work="$prefix/work"
rm -rf "$work"
mkdir -p "$work"
cd "$work"
log="$work/build.log"
# Shows the log of the step that failed.
trap 'echo "libzip: a step failed; its log:" >&2; cat "$log" >&2' ERR
echo "libzip $version for i686-w64-mingw32: fetching Debian's source package"
apt-get source -qq --download-only "libzip=$version" >"$log" 2>&1
# dpkg-source checks the files against the checksums of the .dsc.
dpkg-source -x "libzip_$version.dsc" source >>"$log" 2>&1
echo "libzip $version for i686-w64-mingw32: building"
cmake -S source -B build -G Ninja -Wno-dev \
  -DCMAKE_TOOLCHAIN_FILE="$here/../../cmake/toolchain-i686-w64-mingw32.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
  -DBUILD_SHARED_LIBS=OFF \
  -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
  -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF \
  -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF >>"$log" 2>&1
cmake --build build -j "$(nproc)" >>"$log" 2>&1
cmake --install build >>"$log" 2>&1
trap - ERR
cd "$prefix"
rm -rf "$work"
touch "$stamp"
echo "libzip $version for i686-w64-mingw32: installed in $prefix"
