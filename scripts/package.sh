#!/usr/bin/env bash
# `make package`: builds the Windows DLL of each bitness and writes, in
# build/dist/,
#   OVConnector-<version>.zip        what a host team builds against (both)
#   OVConnector-<version>-x86.msi    the installer for 32-bit hosts
#   OVConnector-<version>-x64.msi    the installer for 64-bit hosts
#   SHA256SUMS                       the checksums of the three
# Two runs on one commit, wherever the tree lies and whenever they run, give
# the same bytes: every entry carries SOURCE_DATE_EPOCH (the commit's time
# unless the environment gives it), in a fixed order.
# With OVC_SIGN_PKCS12 (a PKCS#12 file) and OVC_SIGN_PASSWORD_FILE (its
# password, alone in a file, read by osslsigncode itself so that it never
# appears on a command line or in a log) every DLL, EXE and MSI is signed;
# without them, nothing is, and a line says so.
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
for tool in wixl msiinfo msibuild zip python3 sha256sum i686-w64-mingw32-widl; do
  command -v "$tool" >/dev/null || fail tools "$tool is missing (make deps installs it)"
done
signing=
if [ -n "${OVC_SIGN_PKCS12:-}" ]; then
  command -v osslsigncode >/dev/null || fail tools "osslsigncode is missing (make deps installs it)"
  [ -r "$OVC_SIGN_PKCS12" ] || fail sign "OVC_SIGN_PKCS12 names no readable file"
  [ -r "${OVC_SIGN_PASSWORD_FILE:-}" ] || fail sign "OVC_SIGN_PASSWORD_FILE names no readable file"
  signing=yes
fi

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) || SOURCE_DATE_EPOCH=0
fi
export SOURCE_DATE_EPOCH
# Times in the zip and the cabinet are local times: one zone for every build.
export TZ=UTC
umask 022

# sign FILE: signs FILE in place with the given certificate.
sign() {
  osslsigncode sign -pkcs12 "$OVC_SIGN_PKCS12" -readpass "$OVC_SIGN_PASSWORD_FILE" \
    -n OVConnector -h sha256 -in "$1" -out "$1.signed" >/dev/null &&
    mv -f "$1.signed" "$1"
}

for preset in "${presets[@]}"; do
  echo "== package: build $preset"
  { cmake --preset "$preset" >/dev/null &&
      cmake --build --preset "$preset" --target OVConnector_stripped ovprobe_stripped ovconnector_typelib; } ||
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

if [ -n "$signing" ]; then
  echo "== package: sign the DLLs and EXEs"
  for image in "$stage"/bin/*/*.dll "$stage"/bin/*/*.exe; do
    sign "$image" || fail sign "$image"
  done
else
  echo "== package: not signed (OVC_SIGN_PKCS12 and OVC_SIGN_PASSWORD_FILE sign it)"
fi
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} + || fail "set times"

echo "== package: zip"
zip_name=OVConnector-$version.zip
# Files only (folders follow from their paths), in byte order of their names,
# without the extra fields of Unix owners and times.
(cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort |
   zip -qX -D "../$zip_name" -@) || fail zip

msi_names=()
for preset in "${presets[@]}"; do
  arch=${arch_of[$preset]}
  msi_name=OVConnector-$version-$arch.msi
  echo "== package: $msi_name"
  scripts/build-msi.sh "$version" "$arch" "$stage" "$work/$msi_name" || fail "msi $arch"
  if [ -n "$signing" ]; then
    sign "$work/$msi_name" || fail sign "$msi_name"
  fi
  msi_names+=("$msi_name")
done

(cd "$work" && sha256sum "$zip_name" "${msi_names[@]}" > SHA256SUMS) || fail checksums

mkdir -p build/dist
for name in "$zip_name" "${msi_names[@]}" SHA256SUMS; do
  mv -f "$work/$name" "build/dist/$name" || fail publish
done
echo "== package: done"
(cd build/dist && ls -l "$zip_name" "${msi_names[@]}" && cat SHA256SUMS)
