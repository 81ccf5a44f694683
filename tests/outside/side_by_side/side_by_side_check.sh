#!/usr/bin/env bash
# The 32-bit and the 64-bit DLL registered side by side in one Wine prefix,
# as 64-bit Windows holds them: each in the registry view of its bitness,
# under the same CLSID and one shared ProgID. A host of each bitness gets its
# own DLL and the right colours; unregistering either leaves the other
# usable, ProgID included; unregistering both leaves nothing behind.
# Usage: side_by_side_check.sh WINE_RUN BUILD32 BUILD64
set -u
wine_run=$1 build32=$2 build64=$3
clsid='{692BE9B0-CF1F-4403-BFAA-D6B6205A185D}'
server_key="HKCR\\CLSID\\$clsid\\InProcServer32"
progid_key='HKCR\Ledgra.OVConnector\CLSID'
fail=0

windows_path() { printf 'Z:%s' "$(realpath -m "$1" | tr / '\\')"; }
for file in "$build32/OVConnector.dll" "$build32/side_by_side_host.exe" \
            "$build64/OVConnector.dll" "$build64/side_by_side_host.exe"; do
  [ -f "$file" ] || { echo "missing $file: build the win32 and win64 presets first"; exit 1; }
done
dll32=$(windows_path "$build32/OVConnector.dll")
dll64=$(windows_path "$build64/OVConnector.dll")

regsvr() { "$wine_run" regsvr32 /s "$@" </dev/null >/dev/null 2>&1; }
# The default value of a key in one view ("32" or "64"), or "absent". Read
# from reg export's UTF-16 text, exactly: reg query prints in the console's
# code page, which loses a folder's name outside it.
registry_value() {
  local folder value
  folder=$(mktemp -d)
  if "$wine_run" reg export "$1" "$folder/key.reg" /y "/reg:$2" </dev/null >/dev/null 2>&1; then
    # The key's own section only, up to its first subkey; "\\" is one backslash.
    value=$(iconv -f UTF-16 -t UTF-8 "$folder/key.reg" | tr -d '\r' |
            awk '/^\[/ { section++ } section == 1 && /^@="/ { print; exit }' |
            sed 's/^@="\(.*\)"$/\1/; s/\\\\/\\/g')
  fi
  rm -rf "$folder"
  echo "${value:-absent}"
}
expect() {  # what got want
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1"
    echo "  got:  $2"
    echo "  want: $3"
    fail=1
  fi
}
# Runs the host of one bitness; prints its exit code and output lines.
host() {
  local build out code
  build=$([ "$1" = 32 ] && echo "$build32" || echo "$build64")
  out=$("$wine_run" "$build/side_by_side_host.exe" </dev/null 2>&1)
  code=$?
  printf '%s\n%s\n' "$code" "$out"
}
# A host of this bitness gets its own DLL and every colour right.
expect_served() {
  local bits=$1 dll=$2 result
  result=$(host "$bits")
  expect "$3: the $bits-bit host's exit code (output: $(tail -n +2 <<<"$result" | tr '\n' '|'))" \
         "$(head -1 <<<"$result")" 0
  expect "$3: the $bits-bit host's bitness" "$(sed -n 's/^bits //p' <<<"$result")" "$bits"
  expect "$3: the library serving the $bits-bit host" \
         "$(sed -n 's/^server //p' <<<"$result")" "$dll"
  expect "$3: the $bits-bit host's wrong colours" \
         "$(sed -n 's/^colors .*, \([0-9]*\) wrong$/\1/p' <<<"$result")" 0
}
expect_not_registered() {
  local result
  result=$(host "$1")
  expect "$2: the $1-bit host finds no class (output: $(tail -n +2 <<<"$result" | tr '\n' '|'))" \
         "$(head -1 <<<"$result")" 3
}

trap 'regsvr /u "$dll32"; regsvr /u "$dll64"' EXIT

regsvr "$dll32" || { echo "FAIL: regsvr32 of $dll32"; fail=1; }
regsvr "$dll64" || { echo "FAIL: regsvr32 of $dll64"; fail=1; }
expect "both registered: the 32-bit view's server" "$(registry_value "$server_key" 32)" "$dll32"
expect "both registered: the 64-bit view's server" "$(registry_value "$server_key" 64)" "$dll64"
expect "both registered: the ProgID's class" "$(registry_value "$progid_key" 64)" "$clsid"
expect_served 32 "$dll32" "both registered"
expect_served 64 "$dll64" "both registered"

regsvr /u "$dll32"
expect "32-bit unregistered: the 32-bit view's server" "$(registry_value "$server_key" 32)" absent
expect "32-bit unregistered: the 64-bit view's server" "$(registry_value "$server_key" 64)" "$dll64"
expect "32-bit unregistered: the ProgID's class" "$(registry_value "$progid_key" 64)" "$clsid"
expect_not_registered 32 "32-bit unregistered"
expect_served 64 "$dll64" "32-bit unregistered"

regsvr "$dll32"
regsvr /u "$dll64"
expect "64-bit unregistered: the 64-bit view's server" "$(registry_value "$server_key" 64)" absent
expect "64-bit unregistered: the 32-bit view's server" "$(registry_value "$server_key" 32)" "$dll32"
expect "64-bit unregistered: the ProgID's class" "$(registry_value "$progid_key" 32)" "$clsid"
expect_not_registered 64 "64-bit unregistered"
expect_served 32 "$dll32" "64-bit unregistered"

regsvr /u "$dll32"
for view in 32 64; do
  expect "both unregistered: the class key in the $view-bit view" \
         "$(registry_value "HKCR\\CLSID\\$clsid" "$view")" absent
  expect "both unregistered: the ProgID in the $view-bit view" \
         "$(registry_value 'HKCR\Ledgra.OVConnector' "$view")" absent
done

[ "$fail" = 0 ] && echo "side by side: passed" || echo "side by side: failed"
exit $fail
