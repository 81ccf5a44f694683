#!/usr/bin/env bash
# make demo: installs what is missing, builds the DLL and ovprobe, registers
# the built DLL in the project's private Wine prefix (build/wineprefix), shows
# the colour table that the registered connector answers and writes the
# swatch page to build/swatches.html. Safe to run again: registering over an
# existing registration rewrites it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh demo

echo "== Building OVConnector.dll and ovprobe.exe (win32)"
cmake --preset win32-dll >/dev/null
cmake --build --preset win32-dll
# Wine's server and session programs start here (creating the prefix on the
# first run), with their output sent nowhere: started by a command whose
# output goes through a pipe, they would hold that pipe open after it ended.
build/win32/wine-run cmd.exe /c exit </dev/null >/dev/null 2>&1

# Wine shows the Unix root as drive Z:.
windows_path() { printf 'Z:%s' "$(realpath -m "$1" | tr / '\\')"; }
dll=build/win32/OVConnector.dll
page=build/swatches.html

echo "== Registering $dll in build/wineprefix (regsvr32)"
if ! build/win32/wine-run regsvr32 /s "$(windows_path "$dll")"; then
  echo "regsvr32 could not register $dll; see its exports with: i686-w64-mingw32-objdump -p $dll" >&2
  exit 1
fi

echo "== ovprobe: what the registered connector answers"
color=never
[ -t 1 ] && color=always
status=0
rm -f "$page"  # a page left by an earlier run must not pass for this one's
build/win32/wine-run build/win32/ovprobe.exe --color="$color" --html "$(windows_path "$page")" || status=$?

echo
if [ -f "$page" ] && [ "$status" -eq 0 ]; then
  echo "The swatch page is $(realpath "$page")"
  echo "Open it in a browser: file://$(realpath "$page")"
fi
echo "Run the probe again: build/win32/wine-run build/win32/ovprobe.exe --help"
exit "$status"
