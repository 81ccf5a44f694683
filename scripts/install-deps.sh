#!/usr/bin/env bash
# Installs, on Debian, what a make target needs and is missing: checks first,
# installs only what is absent, quietly.
#
#   scripts/install-deps.sh [--list] [build|demo|package|test]   (test when none is named)
#
#   build    clang, lld and LLVM's tools over the mingw-w64 cross compiler's
#            headers and libraries, CMake and Ninja: the DLL and ovprobe
#   demo     also Wine, with the i386 architecture for its 32-bit side
#   package  the build's tools and the 64-bit cross compiler, GoogleTest's
#            sources and Python (the Windows builds with their tests), wixl
#            and msitools for the MSIs, zip, osslsigncode to sign them
#   test     everything: the above, Wine's 64-bit side, clang with its
#            sanitizer runtimes, GoogleTest's libraries for the native build,
#            Google Benchmark,
#            widl (mingw-w64-tools) to check the header against its IDL, and
#            Chromium, in which ovprobe's tests check the swatch page
#
# --list prints the target's packages on one line and changes nothing.
set -euo pipefail

build_packages=(cmake ninja-build g++-mingw-w64-i686 clang lld llvm)
demo_packages=("${build_packages[@]}" wine wine32:i386)
package_packages=("${build_packages[@]}" g++-mingw-w64-x86-64-posix googletest python3 wixl msitools
                  zip unzip osslsigncode)
test_packages=("${demo_packages[@]}" g++-mingw-w64-x86-64-posix wine64 googletest python3 wixl msitools
               zip unzip osslsigncode openssl clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
               mingw-w64-tools chromium)

list=0
if [ "${1:-}" = --list ]; then
  list=1
  shift
fi
target=${1:-test}
case "$target" in
  build) packages=("${build_packages[@]}") ;;
  demo) packages=("${demo_packages[@]}") ;;
  package) packages=("${package_packages[@]}") ;;
  test) packages=("${test_packages[@]}") ;;
  *)
    echo "install-deps.sh: no package list for \"$target\"; try build, demo, package or test." >&2
    exit 2
    ;;
esac
if [ "$list" = 1 ]; then
  echo "${packages[*]}"
  exit 0
fi

installed() {
  [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}

# The i386 architecture only for a list with i386 packages in it.
need_i386=0
if [[ " ${packages[*]} " == *:i386\ * ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  need_i386=1
fi
missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done

if [ "$need_i386" = 0 ] && [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

command="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$need_i386" = 1 ]; then
  command="dpkg --add-architecture i386 && $command"
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "Some build tools are missing: ${missing[*]:-the i386 architecture}." >&2
  echo "Install them with this command, as root:" >&2
  echo "  $command" >&2
  echo "then run make again." >&2
  exit 1
fi

echo "Installing: ${missing[*]:-the i386 architecture}"
export DEBIAN_FRONTEND=noninteractive
if [ "$need_i386" = 1 ]; then
  dpkg --add-architecture i386
fi
apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
