#!/usr/bin/env bash
# Installs what the builds need and is missing, on Debian: the i386
# architecture (for Wine's 32-bit side), the mingw-w64 cross compiler, Wine,
# CMake, Ninja, clang with its sanitizer runtimes, GoogleTest, Google
# Benchmark, and Chromium and Python for ovprobe's tests (the swatch page is
# checked in a headless browser), and for the package widl, wixl, msitools
# and zip. Checks first; installs only what is absent,
# quietly.
set -euo pipefail

packages=(cmake ninja-build clang libclang-rt-14-dev g++-mingw-w64-i686
          wine wine32:i386 googletest libbenchmark-dev chromium python3
          mingw-w64-tools wixl msitools zip unzip)

installed() {
  [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}

need_i386=0
dpkg --print-foreign-architectures | grep -qx i386 || need_i386=1
missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done

if [ "$need_i386" = 0 ] && [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

command="dpkg --add-architecture i386 && apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Some build tools are missing: ${missing[*]:-the i386 architecture}." >&2
  echo "Install them as root, then run make again:" >&2
  echo "  sudo sh -c '$command'" >&2
  exit 1
fi

echo "Installing: ${missing[*]:-the i386 architecture}"
export DEBIAN_FRONTEND=noninteractive
if [ "$need_i386" = 1 ]; then
  dpkg --add-architecture i386
fi
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
