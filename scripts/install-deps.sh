#!/usr/bin/env bash
# Installs, on Debian, what a make target needs and is missing: checks first,
# installs only what is absent, quietly. Each target's script calls it first.
#
#   scripts/install-deps.sh [--list] [build|demo|soak|package|fuzz|test]   (test when none is named)
#
#   build    clang, lld and LLVM's tools over the mingw-w64 cross compiler's
#            headers and libraries, CMake and Ninja: the DLL and ovprobe
#   demo     the Windows builds of both bitnesses as the tests configure them
#            (the 64-bit cross compiler too, GoogleTest's sources, Python),
#            and Wine with both its sides (the i386 architecture for the
#            32-bit one), and Xvfb, xwd and netpbm for the sample
#            window's screenshots; soak needs the same
#   package  the Windows builds, wixl and msitools for the MSIs, widl
#            (mingw-w64-tools) for the type library, zip, osslsigncode to
#            sign them
#   fuzz     clang with its sanitizer runtimes, CMake, Ninja, GoogleTest's
#            libraries and Python for the native build's tests
#   test     everything: the above, openssl for the signing test, Google
#            Benchmark, widl (mingw-w64-tools) to check the header against its
#            IDL, Chromium, in which ovprobe's tests check the swatch page, and
#            clang-format for the sources' layout
#
# --list prints the target's packages on one line and changes nothing.
set -euo pipefail

build_packages=(cmake ninja-build g++-mingw-w64-i686 clang lld llvm)
# The Windows builds with their tests configured.
windows_packages=("${build_packages[@]}" g++-mingw-w64-x86-64-posix googletest python3)
demo_packages=("${windows_packages[@]}" wine wine32:i386 wine64)
# The sample window's screenshots: an X server of its own, xwd, netpbm.
demo_packages+=(xvfb x11-apps netpbm)
package_packages=("${windows_packages[@]}" wixl msitools zip unzip osslsigncode mingw-w64-tools)
fuzz_packages=(cmake ninja-build clang libclang-rt-14-dev libgtest-dev libgmock-dev python3)
test_packages=("${demo_packages[@]}" wixl msitools zip unzip osslsigncode openssl clang libclang-rt-14-dev libgtest-dev
               libgmock-dev libbenchmark-dev mingw-w64-tools chromium clang-format)

list=0
if [ "${1:-}" = --list ]; then
  list=1
  shift
fi
target=${1:-test}
case "$target" in
  build) packages=("${build_packages[@]}") ;;
  demo | soak) packages=("${demo_packages[@]}") ;;
  package) packages=("${package_packages[@]}") ;;
  fuzz) packages=("${fuzz_packages[@]}") ;;
  test) packages=("${test_packages[@]}") ;;
  *)
    echo "install-deps.sh: no package list for \"$target\"; try build, demo, soak, package, fuzz or test." >&2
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
