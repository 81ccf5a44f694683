#!/usr/bin/env bash
# Creates the build's private Wine prefix once, before tests start in
# parallel, and starts its wine server and the session's background programs
# (services, device host) here, with their output sent nowhere. Started by a
# test instead, they would inherit that test's output pipe and hold it open,
# so ctest would wait for them to end. The 32-bit and 64-bit builds share the
# prefix (a WoW64 one, holding both registry views) and so its one server;
# the argument names the build whose wine-run starts it (win32 by default).
# Usage: wine-warm.sh [win32|win64]
set -euo pipefail
cd "$(dirname "$0")/.."
export WINEPREFIX="$PWD/build/wineprefix"
export WINEDEBUG=-all
run=build/${1:-win32}/wine-run
# A prefix made before Wine's 64-bit side was installed runs 32-bit programs
# only; the prefix is the build's own, so it is made again.
if [ -f "$WINEPREFIX/system.reg" ] && [ ! -d "$WINEPREFIX/drive_c/windows/syswow64" ]; then
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
fi
$run cmd.exe /c exit </dev/null >/dev/null 2>&1
# A running server cannot be made persistent. Ours only lingers idle after an
# earlier run (up to its 30 s), so end it rather than wait for it.
wineserver -k 2>/dev/null || true
wineserver -w
wineserver --persistent=30 </dev/null >/dev/null 2>&1
$run cmd.exe /c exit </dev/null >/dev/null 2>&1
