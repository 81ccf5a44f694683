#!/usr/bin/env bash
# The package as a host team meets it. Builds it (scripts/package.sh), then,
# from build/dist/ alone:
#   - unpacks the zip into an empty folder and builds a C host, a C++ host
#     and a CMake host (find_package) against its header only;
#   - in a fresh Wine prefix of its own, installs the MSI with msiexec /qn,
#     checks the files and the five keys and six values, runs the hosts;
#   - uninstalls it and checks that the files and every key are gone;
#   - installs the x86 and the x64 MSI side by side, runs a 32-bit and a
#     64-bit host, each served by its own DLL, and uninstalls each alone;
#   - runs the C++ host registration-free, through an application manifest
#     naming the DLL's class, and checks that nothing was registered;
#   - reads each type library unregistered, against the shipped header;
#   - builds a host team's own MSI with wixl from the shipped fragment, for
#     each architecture, installs it, runs its host, and uninstalls it;
#   - for ARM64, as tests/package/arm64_checks.sh says.
# The zip's guide and the probe's help speak of the zip and the MSIs only,
# and the guide names every method that is not a placeholder.
# Then the bad input of `make package`: a failing build, a missing or
# failing wixl, each named, with build/dist/ left as it was.
set -uo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

source tests/support/checks.sh
finish() {
  report "package test"
  exit $?
}

echo "== package test: make package"
scripts/package.sh >/dev/null || { echo "FAILED: scripts/package.sh" >&2; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/win32/CMakeCache.txt)
zip=build/dist/OVConnector-$version.zip
msi=build/dist/OVConnector-$version-x86.msi
msi64=build/dist/OVConnector-$version-x64.msi

work=$root/build/package-test
rm -rf "$work"
mkdir -p "$work/unpacked" "$work/hosts"
unzip -q "$zip" -d "$work/unpacked" || { echo "FAILED: unzip $zip" >&2; exit 1; }
sdk=$work/unpacked

echo "== package test: the zip's contents"
for file in bin/x86/OVConnector.dll bin/x86/ovprobe.exe symbols/x86/OVConnector.dll.debug \
            bin/x64/OVConnector.dll bin/x64/ovprobe.exe symbols/x64/OVConnector.dll.debug \
            include/ovconnector/ovconnector.h lib/cmake/OVConnector/OVConnectorConfig.cmake \
            lib/cmake/OVConnector/OVConnectorConfigVersion.cmake docs/host-guide.md README.txt \
            LICENSE CHANGELOG.md include/ovconnector/ovconnector.idl \
            bin/x86/OVConnector.tlb bin/x64/OVConnector.tlb wix/OVConnector-x86.wxs wix/OVConnector-x64.wxs \
            examples/host/host.c examples/host/host.cpp examples/host/CMakeLists.txt \
            include/ovconnector/ovconnector_schemes.h; do
  check "the zip holds $file" test -s "$sdk/$file"
done
check "the zip's LICENSE is the tree's, the MIT licence" \
  bash -c "cmp -s LICENSE '$sdk/LICENSE' && head -1 '$sdk/LICENSE' | grep -qx 'MIT License'"
check "the zip's changelog is the tree's" cmp CHANGELOG.md "$sdk/CHANGELOG.md"
check "the zip's examples are the tree's" diff -r examples/host "$sdk/examples/host"

echo "== package test: the guide as the zip has it"
guide=$sdk/docs/host-guide.md
# Of the tree: its markers, its make targets, its build folder and prefix.
check "the zip's guide shows no marker" bash -c "! grep -n '<!--' '$guide'"
check "the zip's guide speaks of no build tree" \
  bash -c "! grep -nE 'make (package|test|demo)|build/(dist|win32|win64|wineprefix)|wine-run' '$guide'"
# Every method of the IDL that is not a placeholder, named in the guide.
idl_methods=$(sed -n 's/^ *[A-Za-z_][A-Za-z_ *]* \**\([A-Z][A-Za-z0-9]*\)(.*/\1/p' \
                "$sdk/include/ovconnector/ovconnector.idl" | grep -v '^Reserved' | sort -u)
check "the IDL declares the interfaces' methods" test "$(wc -l <<<"$idl_methods")" -ge 20
for method in $idl_methods; do
  check "the zip's guide names $method" grep -q "\`$method\`" "$guide"
done
for arch in x86 x64; do
  objdump=$([ "$arch" = x86 ] && echo i686 || echo x86_64)-w64-mingw32-objdump
  check "the shipped $arch DLL carries no debug information" \
    bash -c "! $objdump -h '$sdk/bin/$arch/OVConnector.dll' | grep -q '\.debug_info'"
  check "the shipped $arch DLL links its debug file" \
    bash -c "$objdump -s -j .gnu_debuglink '$sdk/bin/$arch/OVConnector.dll' | grep -q 'OVConnector.dll'"
  check "the $arch debug file holds the debug information" \
    bash -c "$objdump -h '$sdk/symbols/$arch/OVConnector.dll.debug' | grep -q '\.debug_info'"
done
check "the x64 DLL is a 64-bit image" \
  bash -c "x86_64-w64-mingw32-objdump -f '$sdk/bin/x64/OVConnector.dll' | grep -q 'pei-x86-64'"

echo "== package test: hosts built from the zip's header alone"
strict=(-Wall -Wextra -Werror -pedantic)
# The same header serves 32-bit hosts (c_host.exe) and 64-bit ones (c_host64.exe).
for build in i686:32: x86_64:64:64; do
  IFS=: read -r processor bits suffix <<<"$build"
  check "the $bits-bit C host compiles" \
    "$processor-w64-mingw32-gcc" -std=c99 "${strict[@]}" -I "$sdk/include" tests/package/c_host.c \
      -o "$work/hosts/c_host$suffix.exe" -static -lole32 -loleaut32 -ladvapi32
  check "the $bits-bit C++ host compiles" \
    "$processor-w64-mingw32-g++" -std=c++17 "${strict[@]}" -I "$sdk/include" \
      tests/package/cpp_host.cpp -o "$work/hosts/cpp_host$suffix.exe" -static -lole32 -loleaut32
  # The SDK's schemes, from the zip's headers.
  check "the $bits-bit C host of the schemes compiles" \
    "$processor-w64-mingw32-gcc" -std=c99 "${strict[@]}" -I "$sdk/include" tests/schemes/schemes_c_host.c \
      -o "$work/hosts/schemes_c_host$suffix.exe" -static -lole32 -loleaut32 -ladvapi32
  check "the $bits-bit C++ host of the schemes compiles" \
    "$processor-w64-mingw32-g++" -std=c++17 "${strict[@]}" -I "$sdk/include" tests/schemes/schemes_cpp_host.cpp \
      -o "$work/hosts/schemes_cpp_host$suffix.exe" -static -lole32 -loleaut32
done
check "the installed-products reader compiles" \
  i686-w64-mingw32-gcc -std=c99 "${strict[@]}" tests/package/installed_products.c \
    -o "$work/hosts/installed_products.exe" -static -lmsi
check "the CMake host configures with find_package(OVConnector 21)" \
  cmake -S tests/package/cmake_host -B "$work/cmake_host" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw32-toolchain.cmake" -DCMAKE_PREFIX_PATH="$sdk"
check "the CMake host builds" cmake --build "$work/cmake_host"
check "\$<TARGET_FILE:OVConnector::OVConnector> names the x86 DLL" \
  test "$(cat "$work/cmake_host/imported-dll.txt")" = "$sdk/bin/x86/OVConnector.dll"
check "install(IMPORTED_RUNTIME_ARTIFACTS) installs the x86 DLL beside the host" \
  bash -c "cmake --install '$work/cmake_host' --prefix '$work/cmake_host_installed' >/dev/null &&
           cmp '$work/cmake_host_installed/OVConnector.dll' '$sdk/bin/x86/OVConnector.dll'"
# Configures the CMake host into BUILD_DIR with TOOLCHAIN (a file of cmake/)
# and checks that find_package names the DLL of bin/ARCH.
configure_cmake_host() {
  local build_dir=$1 toolchain=$2 arch=$3 out
  out=$(cmake -S tests/package/cmake_host -B "$build_dir" -G Ninja \
          -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain" -DCMAKE_PREFIX_PATH="$sdk") &&
    grep -q "bin/$arch/OVConnector.dll" <<<"$out" || { echo "$out"; return 1; }
}
check "a 64-bit CMake host is given the x64 DLL by find_package" \
  configure_cmake_host "$work/cmake_host64" mingw64-toolchain.cmake x64
check "the 64-bit CMake host builds" cmake --build "$work/cmake_host64"
check "\$<TARGET_FILE:OVConnector::OVConnector> names the x64 DLL in a 64-bit host" \
  test "$(cat "$work/cmake_host64/imported-dll.txt")" = "$sdk/bin/x64/OVConnector.dll"

# The zip's own examples as a host team builds them: the CMake project from
# a copy of examples/host, which copies the DLL of its architecture beside
# the host it builds.
for build in x86:i686:mingw32 x64:x86_64:mingw64; do
  IFS=: read -r arch processor toolchain <<<"$build"
  example=$work/example-$arch
  cp -r "$sdk/examples/host" "$example"
  check "the zip's CMake example builds for $arch" \
    bash -c "cmake -S '$example' -B '$example/build' -G Ninja -DCMAKE_PREFIX_PATH='$sdk' \
               -DCMAKE_TOOLCHAIN_FILE='$root/cmake/$toolchain-toolchain.cmake' >/dev/null &&
             cmake --build '$example/build' >/dev/null"
  check "the $arch example has the $arch DLL beside it" \
    cmp "$example/build/OVConnector.dll" "$sdk/bin/$arch/OVConnector.dll"
  check "the zip's C example compiles for $arch" \
    "$processor-w64-mingw32-gcc" -std=c99 "${strict[@]}" -I "$sdk/include" "$sdk/examples/host/host.c" \
      -o "$example/host_c.exe" -static -lole32 -loleaut32
  check "the type library reader compiles for $arch" \
    "$processor-w64-mingw32-gcc" -std=c99 "${strict[@]}" -municode tests/package/typelib_reader.c \
      -o "$work/hosts/typelib_reader_$arch.exe" -static -loleaut32 -lole32 -ladvapi32 -luuid
done

source tests/package/arm64_checks.sh

# A Wine prefix of this test's own, made afresh, so that nothing of the
# other tests' registrations is in it; removed when the test ends, pass or
# fail (it holds about 1.3 GB).
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
run() { wine "$@" </dev/null 2>/dev/null | tr -d '\r'; }
remove_prefix() {
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
  rm -rf "$WINEPREFIX" "$WINEPREFIX.session-lock"
}
trap remove_prefix EXIT
echo "== package test: a fresh Wine prefix"
scripts/wine-warm.sh --prefix "$WINEPREFIX" || { echo "FAILED: the test's Wine prefix" >&2; exit 1; }

clsid='{692BE9B0-CF1F-4403-BFAA-D6B6205A185D}'
keys=("HKCR\\CLSID\\$clsid" "HKCR\\CLSID\\$clsid\\InProcServer32" "HKCR\\CLSID\\$clsid\\ProgID"
      "HKCR\\Ledgra.OVConnector" "HKCR\\Ledgra.OVConnector\\CLSID")
# The data of one value (the default value without a name), in the 32-bit
# view unless a third argument names another (64).
value() {
  local selector=(/ve)
  [ -n "${2:-}" ] && selector=(/v "$2")
  run reg query "$1" "${selector[@]}" "/reg:${3:-32}" | sed -n 's/^ *[^ ].*REG_SZ *//p'
}
key_exists() { wine reg query "$1" "/reg:${2:-32}" >/dev/null 2>&1; }
no_key_exists() {
  local key
  for key in "${keys[@]}"; do
    ! key_exists "$key" "${1:-32}" || return 1
  done
}

check "before installing, the class is not registered" no_key_exists

echo "== package test: msiexec /i"
check "msiexec /i installs the MSI" wine msiexec /i "$(winepath -w "$msi")" /qn
program_files=$(run cmd /c echo '%ProgramFiles(x86)%')
[ "$program_files" = '%ProgramFiles(x86)%' ] && program_files=$(run cmd /c echo '%ProgramFiles%')
install_dir="$program_files\\Ledgra\\OVConnector"
unix_install_dir=$(winepath -u "$install_dir" 2>/dev/null)
check "the DLL is installed" cmp "$unix_install_dir/OVConnector.dll" "$sdk/bin/x86/OVConnector.dll"
check "the probe is installed" cmp "$unix_install_dir/ovprobe.exe" "$sdk/bin/x86/ovprobe.exe"
for header in ovconnector.h ovconnector_schemes.h; do
  check "the header $header is installed" \
    cmp "$unix_install_dir/include/ovconnector/$header" "$sdk/include/ovconnector/$header"
done
check "the licence is installed beside the DLL" cmp "$unix_install_dir/LICENSE" "$sdk/LICENSE"
check "the changelog is installed beside the DLL" cmp "$unix_install_dir/CHANGELOG.md" "$sdk/CHANGELOG.md"
# Add/Remove Programs: one language, the summary's (1033), and the size of
# what was installed, in kilobytes (ARPSIZE, which Wine's installer shows as
# Size; its EstimatedSize is 0 for every package).
product_code=$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p')
uninstall_value() {
  run reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product_code" /v "$1" /reg:32 |
    sed -n "s/^ *$1 *REG_[A-Z]* *//p"
}
check "Add/Remove Programs names the language of the package's template, 1033" \
  bash -c "msiinfo suminfo '$msi' | grep -qx 'Template: Intel;1033' && test '$(uninstall_value Language)' = 0x409"
installed_kb=$(( ($(find "$unix_install_dir" -type f -exec cat {} + | wc -c) + 1023) / 1024 ))
check "Add/Remove Programs gives the installed size ($installed_kb KB)" \
  test "$(uninstall_value Size)" = "$installed_kb"
for key in "${keys[@]}"; do
  check "the key $key is written" key_exists "$key"
done
check "InProcServer32 names the installed DLL" \
  test "$(value "HKCR\\CLSID\\$clsid\\InProcServer32")" = "$install_dir\\OVConnector.dll"
check "ThreadingModel is Apartment" \
  test "$(value "HKCR\\CLSID\\$clsid\\InProcServer32" ThreadingModel)" = Apartment
check "the class's ProgID is Ledgra.OVConnector" \
  test "$(value "HKCR\\CLSID\\$clsid\\ProgID")" = Ledgra.OVConnector
check "the ProgID names the class" test "$(value 'HKCR\Ledgra.OVConnector\CLSID')" = "$clsid"

echo "== package test: the hosts against the installed DLL"
check "the C host gets the colours and reads both descriptions" \
  run "$work/hosts/c_host.exe" --registry
check "the C++ host gets the colours" run "$work/hosts/cpp_host.exe"
check "the C host of the schemes gets a colour of each" run "$work/hosts/schemes_c_host.exe"
check "the C++ host of the schemes gets a colour of each" run "$work/hosts/schemes_cpp_host.exe"
check "the CMake host gets the colours" run "$work/cmake_host/cmake_host.exe"
check "the installed probe prints the colours" \
  bash -c "wine '$install_dir\\ovprobe.exe' </dev/null 2>/dev/null | tr -d '\r' | grep -q 'Dialog'"

# A rebuild that changes only the build number replaces the installed one:
# Windows Installer compares three fields of a version, and the installer's
# upgrade row takes that into account.
echo "== package test: a rebuild replaces the installed version"
upgrade_code=$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^UpgradeCode\t//p')
products() { run "$work/hosts/installed_products.exe" "$upgrade_code"; }
check "one product is installed, this version" test "$(products)" = "$version"
rebuild_version=${version%.*}.$((${version##*.} + 1))
rebuild_msi=$work/OVConnector-$rebuild_version-x86.msi
check "the rebuild's installer builds" scripts/build-msi.sh "$rebuild_version" x86 "$sdk" "$rebuild_msi"
check "msiexec /i installs the rebuild" wine msiexec /i "$(winepath -w "$rebuild_msi")" /qn
check "the rebuild replaced the earlier version" test "$(products)" = "$rebuild_version"
check "the hosts still get the colours" run "$work/hosts/c_host.exe" --registry

echo "== package test: msiexec /x"
msi=$rebuild_msi
check "msiexec /x removes the MSI" wine msiexec /x "$(winepath -w "$msi")" /qn
check "no product is installed" test -z "$(products)"
check "the DLL is gone" test ! -e "$unix_install_dir/OVConnector.dll"
check "the probe is gone" test ! -e "$unix_install_dir/ovprobe.exe"
check "every key is gone" no_key_exists
check "the Ledgra folder is gone" test ! -e "$(dirname "$unix_install_dir")"
check "a host no longer finds the class" \
  bash -c "wine '$work/hosts/cpp_host.exe' </dev/null 2>/dev/null | tr -d '\r' | grep -qx 'not registered'"

echo "== package test: the x86 and x64 installers side by side"
program_files64=$(run cmd /c echo '%ProgramW6432%')
install_dir64="$program_files64\\Ledgra\\OVConnector"
unix_install_dir64=$(winepath -u "$install_dir64" 2>/dev/null)
class_server="HKCR\\CLSID\\$clsid\\InProcServer32"
# served_by HOST DLL: the host gets every colour right, served by that DLL.
served_by() {
  local out
  out=$(run "$1") && grep -qxF "server: $2" <<<"$out" || { echo "$out"; return 1; }
}
not_served() { grep -qx 'not registered' <<<"$(run "$1")"; }
check "msiexec /i installs the x86 MSI" wine msiexec /i "$(winepath -w "$msi")" /qn
check "msiexec /i installs the x64 MSI beside it" wine msiexec /i "$(winepath -w "$msi64")" /qn
check "the x64 DLL is installed under the 64-bit Program Files" \
  cmp "$unix_install_dir64/OVConnector.dll" "$sdk/bin/x64/OVConnector.dll"
check "the x64 probe is installed beside it" \
  cmp "$unix_install_dir64/ovprobe.exe" "$sdk/bin/x64/ovprobe.exe"
check "the x86 DLL stays under the 32-bit Program Files" \
  cmp "$unix_install_dir/OVConnector.dll" "$sdk/bin/x86/OVConnector.dll"
for key in "${keys[@]}"; do
  check "the key $key is written in the 64-bit view" key_exists "$key" 64
done
check "the 32-bit view's InProcServer32 names the x86 DLL" \
  test "$(value "$class_server" "" 32)" = "$install_dir\\OVConnector.dll"
check "the 64-bit view's InProcServer32 names the x64 DLL" \
  test "$(value "$class_server" "" 64)" = "$install_dir64\\OVConnector.dll"
check "the 64-bit view's ThreadingModel is Apartment" \
  test "$(value "$class_server" ThreadingModel 64)" = Apartment
check "the 32-bit host is served by the x86 DLL" \
  served_by "$work/hosts/cpp_host.exe" "$install_dir\\OVConnector.dll"
check "the 64-bit host is served by the x64 DLL" \
  served_by "$work/hosts/cpp_host64.exe" "$install_dir64\\OVConnector.dll"
check "the 64-bit C host gets the colours and reads both descriptions" \
  run "$work/hosts/c_host64.exe" --registry
check "the 64-bit CMake host gets the colours" run "$work/cmake_host64/cmake_host.exe"
check "the installed 64-bit probe prints the colours" \
  bash -c "wine '$install_dir64\\ovprobe.exe' </dev/null 2>/dev/null | tr -d '\r' | grep -q 'Dialog'"

check "msiexec /x removes the x86 MSI alone" wine msiexec /x "$(winepath -w "$msi")" /qn
check "the x86 MSI's Ledgra folder is gone with it" test ! -e "$(dirname "$unix_install_dir")"
check "the x86 DLL is gone" test ! -e "$unix_install_dir/OVConnector.dll"
check "the x64 DLL stays" test -e "$unix_install_dir64/OVConnector.dll"
check "the 32-bit host no longer finds the class" not_served "$work/hosts/cpp_host.exe"
check "the 64-bit host, its class and the shared ProgID stay" \
  run "$work/hosts/c_host64.exe" --registry

check "msiexec /i installs the x86 MSI again" wine msiexec /i "$(winepath -w "$msi")" /qn
check "msiexec /x removes the x64 MSI alone" wine msiexec /x "$(winepath -w "$msi64")" /qn
check "the x64 MSI's Ledgra folder is gone with it" test ! -e "$(dirname "$unix_install_dir64")"
check "the x64 DLL is gone" test ! -e "$unix_install_dir64/OVConnector.dll"
check "the 64-bit host no longer finds the class" not_served "$work/hosts/cpp_host64.exe"
check "the 32-bit host, its class and the shared ProgID stay" \
  run "$work/hosts/c_host.exe" --registry

check "msiexec /x removes the x86 MSI" wine msiexec /x "$(winepath -w "$msi")" /qn
check "no key is left in the 32-bit view" no_key_exists 32
check "no key is left in the 64-bit view" no_key_exists 64
check "no Ledgra folder is left in either Program Files" \
  bash -c "test ! -e '$(dirname "$unix_install_dir")' && test ! -e '$(dirname "$unix_install_dir64")'"

echo "== package test: registration-free, through an application manifest"
reg_free=$work/reg-free
mkdir -p "$reg_free"
cp "$sdk/bin/x86/OVConnector.dll" "$reg_free/"
cp "$work/hosts/cpp_host.exe" "$reg_free/reg_free_host.exe"
cp tests/package/reg_free_host.exe.manifest "$reg_free/"
check "the manifest's class serves the host unregistered" run "$reg_free/reg_free_host.exe"
check "nothing was registered" no_key_exists

echo "== package test: the type libraries, read unregistered"
# The methods of each interface, in vtable order past IUnknown's three, as
# the shipped header declares them: "INTERFACE SLOT NAME".
header_methods=$(awk '/^typedef struct [A-Za-z]+Vtbl \{/ { name = $3; sub(/Vtbl$/, "", name); slot = 0 }
                      name && /STDMETHODCALLTYPE \*/ { slot++; m = $0; sub(/.*\*/, "", m); sub(/\).*/, "", m)
                                                      if (slot > 3) print name, slot, m }
                      /^\} [A-Za-z]+Vtbl;/ { name = "" }' "$sdk/include/ovconnector/ovconnector.h" | sort)
coclass="coclass OVConnector $clsid IMasterUIConnector IUIConnector IAppUIProperty IColorTable"
for arch in x86 x64; do
  read_typelib() {
    local out
    out=$(run "$work/hosts/typelib_reader_$arch.exe" "$(winepath -w "$sdk/bin/$arch/OVConnector.tlb")") ||
      { echo "$out"; return 1; }
    diff <(grep -v '^IUnknown \|^coclass \|^registered' <<<"$out" | cut -d' ' -f1-3 | sort) \
         <(echo "$header_methods") &&
      grep -qxF "$coclass" <<<"$out" && ! grep -qx registered <<<"$out" || { echo "$out"; return 1; }
  }
  check "the $arch type library loads by path and describes the class and every method" read_typelib
done
check "nothing was registered by loading them" \
  bash -c "! wine reg query 'HKCR\\TypeLib\\{88BE04F3-8234-4803-B114-EFA18DE31837}' >/dev/null 2>&1"

echo "== package test: a host team's own MSI, from the shipped fragment"
# wixl reads File sources relative to the folder it runs in: the unpacked
# zip's top folder, as the guide has it, with the host program beside it.
for build in x86:cpp_host.exe:32 x64:cpp_host64.exe:64; do
  IFS=: read -r arch host bits <<<"$build"
  host_msi=$work/host-$arch.msi
  check "wixl builds the $arch host's MSI from the zip's fragment" \
    bash -c "cd '$sdk' && wixl -a $arch -D Arch=$arch -D OVConnectorSdk=. -D HostProgram=../hosts/$host \
               -o '$host_msi' '$root/tests/package/wix_host/host.wxs' wix/OVConnector-$arch.wxs"
  [ "$arch" = x86 ] && folder="$program_files" || folder="$program_files64"
  host_dir="$folder\\Package Test Host"
  unix_host_dir=$(winepath -u "$host_dir" 2>/dev/null)
  check "msiexec /i installs the $arch host's MSI" wine msiexec /i "$(winepath -w "$host_msi")" /qn
  check "the $arch DLL is installed in the host's folder" \
    cmp "$unix_host_dir/OVConnector.dll" "$sdk/bin/$arch/OVConnector.dll"
  check "the $bits-bit view's InProcServer32 names the host folder's DLL" \
    test "$(value "$class_server" "" "$bits")" = "$host_dir\\OVConnector.dll"
  check "the $bits-bit view's ThreadingModel is Apartment" \
    test "$(value "$class_server" ThreadingModel "$bits")" = Apartment
  check "the ProgID names the class" test "$(value 'HKCR\Ledgra.OVConnector\CLSID')" = "$clsid"
  check "the installed $arch host is served by the DLL in its folder" \
    served_by "$host_dir\\host.exe" "$host_dir\\OVConnector.dll"
  check "msiexec /x removes the $arch host's MSI" wine msiexec /x "$(winepath -w "$host_msi")" /qn
  check "the $arch host's folder is gone" test ! -e "$unix_host_dir"
  check "no key is left in the 32-bit view after the $arch host" no_key_exists 32
  check "no key is left in the 64-bit view after the $arch host" no_key_exists 64
done
remove_prefix
trap - EXIT
unset WINEPREFIX

echo "== package test: make package on bad input"
# Stand-ins put first on PATH: a cmake whose build fails, a wixl that fails.
fakes=$work/fake-tools
mkdir -p "$fakes/failing-build" "$fakes/failing-wixl" "$fakes/no-wixl"
cat > "$fakes/failing-build/cmake" <<'FAKE'
#!/bin/sh
for argument in "$@"; do [ "$argument" = --build ] && { echo "error: stand-in build failure"; exit 1; }; done
exec /usr/bin/cmake "$@"
FAKE
printf '#!/bin/sh\necho "stand-in wixl failure" >&2\nexit 1\n' > "$fakes/failing-wixl/wixl"
chmod +x "$fakes/failing-build/cmake" "$fakes/failing-wixl/wixl"
# Without wixl: a PATH of only the tools that the script needs before it
# (install-deps.sh's among them).
for tool in dirname msiinfo msibuild zip bash dpkg-query dpkg grep id; do
  ln -sf "$(command -v "$tool")" "$fakes/no-wixl/$tool"
done

dist_state() { (cd build/dist && ls -l --time-style=+%s.%N && sha256sum ./*) 2>&1; }
# package_fails PATH STEP: make package fails, names STEP, leaves build/dist/ as it was.
package_fails() {
  local before after output status
  before=$(dist_state)
  output=$(PATH=$1 "$BASH" scripts/package.sh 2>&1)
  status=$?
  after=$(dist_state)
  [ "$status" -ne 0 ] && grep -q "the step '$2' failed" <<<"$output" && [ "$before" = "$after" ] ||
    { echo "status $status; output: $output"; diff <(echo "$before") <(echo "$after"); return 1; }
}
check "a failing build is named and build/dist/ is unchanged"   package_fails "$fakes/failing-build:$PATH" "build win32"
check "a failing wixl is named and build/dist/ is unchanged"   package_fails "$fakes/failing-wixl:$PATH" "msi x86"
check "a missing wixl is named and build/dist/ is unchanged"   package_fails "$fakes/no-wixl" tools

finish
