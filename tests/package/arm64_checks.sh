# The package's ARM64 side, as an ARM64 host team meets it (sourced by
# tests/package/run.sh, with its check, $sdk and $work): the zip's bin/arm64
# and symbols/arm64; a C host built by scripts/arm64/cc from the zip's header
# alone, run by scripts/arm64/run under ARM64 Wine, in a fresh prefix of its
# own, after regsvr32 of the zip's ARM64 DLL, reaches Dialog 9 through
# CoCreateInstance; and a CMake host is given the ARM64 DLL by find_package.
# There is no ARM64 MSI (wixl makes none).

echo "== package test: the ARM64 DLL, and an ARM64 host built with scripts/arm64/cc"
for file in bin/arm64/OVConnector.dll bin/arm64/ovprobe.exe symbols/arm64/OVConnector.pdb \
            symbols/arm64/ovprobe.pdb symbols/arm64/OVConnector.dll.debug; do
  check "the zip holds $file" test -s "$sdk/$file"
done
check "the zip's ARM64 DLL keeps the binary contract" \
  tests/outside/check_dll_binary.sh "$sdk/bin/arm64/OVConnector.dll" ARM64 PE32+ "$sdk/symbols/arm64/OVConnector.pdb"
check "there is no ARM64 installer" test ! -e "build/dist/OVConnector-$version-arm64.msi"

check "the ARM64 C host compiles with scripts/arm64/cc" \
  scripts/arm64/cc -std=c99 -Wall -Wextra -Werror -pedantic -I "$sdk/include" tests/package/c_host.c \
    -o "$work/hosts/c_host_arm64.exe" -lole32 -loleaut32 -ladvapi32
check "the ARM64 C host is an ARM64 program" \
  bash -c "llvm-readobj --file-headers '$work/hosts/c_host_arm64.exe' | grep -q 'IMAGE_FILE_MACHINE_ARM64'"

arm64_prefix=$work/wineprefix-arm64
arm64_run() { WINEPREFIX=$arm64_prefix scripts/arm64/run "$@" </dev/null 2>/dev/null | tr -d '\r'; }
arm64_host_answers() {
  local out
  out=$(arm64_run "$work/hosts/c_host_arm64.exe") &&
    grep -qx 'ok: Dialog 9 is the fixed 0x00D40000' <<<"$out" || { echo "$out"; return 1; }
}
arm64_host_unserved() { ! arm64_host_answers >/dev/null; }
check "before regsvr32, the ARM64 host is not served" arm64_host_unserved
check "scripts/arm64/run regsvr32 registers the zip's ARM64 DLL" \
  arm64_run regsvr32 /s "$(sed 's|/|\\|g; s|^|Z:|' <<<"$sdk/bin/arm64/OVConnector.dll")"
check "the ARM64 C host answers Dialog 9 through CoCreateInstance" arm64_host_answers
WINEPREFIX=$arm64_prefix scripts/arm64/run --unix wineserver -k >/dev/null 2>&1
WINEPREFIX=$arm64_prefix scripts/arm64/run --unix wineserver -w >/dev/null 2>&1
rm -rf "$arm64_prefix" "$arm64_prefix.session-lock"

check "an ARM64 CMake host is given the ARM64 DLL by find_package" \
  configure_cmake_host "$work/cmake_host_arm64" arm64-toolchain.cmake arm64
