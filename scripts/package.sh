#!/usr/bin/env bash
# `make package`: builds the Windows DLL of each bitness and writes, in
# build/dist/,
#   OVConnector-<version>.zip        what a host team builds against (both)
#   OVConnector-<version>-x86.msi    the installer for 32-bit hosts
#   OVConnector-<version>-x64.msi    the installer for 64-bit hosts
# Everything is made in build/package/ first and moved to build/dist/ only
# when all of it is complete, so that a failing step leaves build/dist/ as it
# was. A failing step is named.
set -uo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "package: the step '$1' failed${2:+: $2}; build/dist/ is unchanged" >&2
  rm -rf build/package
  exit 1
}

# Each Windows build and the architecture its files are installed under.
presets=(win32 win64)
declare -A arch_of=([win32]=x86 [win64]=x64)

scripts/install-deps.sh package || fail tools "scripts/install-deps.sh package"
for tool in wixl msiinfo msibuild zip; do
  command -v "$tool" >/dev/null || fail tools "$tool is missing (make deps installs it)"
done

for preset in "${presets[@]}"; do
  echo "== package: build $preset"
  { cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset"; } ||
    fail "build $preset"
done

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/win32/CMakeCache.txt)
[ -n "$version" ] || fail version "no project version in build/win32/CMakeCache.txt"
work=build/package
stage=$work/OVConnector-$version
rm -rf "$work"
mkdir -p "$work"

for preset in "${presets[@]}"; do
  echo "== package: install $preset into $stage"
  cmake --install "build/$preset" --prefix "$stage" >/dev/null || fail "install $preset"
done

echo "== package: zip"
zip_name=OVConnector-$version.zip
(cd "$stage" && zip -qrX "../$zip_name" .) || fail zip

msi_names=()
for preset in "${presets[@]}"; do
  arch=${arch_of[$preset]}
  msi_name=OVConnector-$version-$arch.msi
  echo "== package: $msi_name"
  scripts/build-msi.sh "$version" "$arch" "$stage" "$work/$msi_name" || fail "msi $arch"
  msi_names+=("$msi_name")
done

mkdir -p build/dist
for name in "$zip_name" "${msi_names[@]}"; do
  mv -f "$work/$name" "build/dist/$name" || fail publish
done
echo "== package: done"
(cd build/dist && ls -l "$zip_name" "${msi_names[@]}")
