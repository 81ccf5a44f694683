#!/usr/bin/env bash
# Creates the build's private Wine prefix once, before tests start in
# parallel, and starts its wine server and the session's background programs
# (services, device host) here, with their output sent nowhere. Started by a
# test instead, they would inherit that test's output pipe and hold it open,
# so ctest would wait for them to end.
set -euo pipefail
cd "$(dirname "$0")/.."
export WINEPREFIX="$PWD/build/wineprefix"
export WINEDEBUG=-all
build/win32/wine-run cmd.exe /c exit </dev/null >/dev/null 2>&1
# A running server cannot be made persistent. Ours only lingers idle after an
# earlier run (up to its 30 s), so end it rather than wait for it.
wineserver -k 2>/dev/null || true
wineserver -w
wineserver --persistent=30 </dev/null >/dev/null 2>&1
build/win32/wine-run cmd.exe /c exit </dev/null >/dev/null 2>&1
