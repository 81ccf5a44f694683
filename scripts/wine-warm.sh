#!/usr/bin/env bash
# Creates the build's private Wine prefix once, before tests start in
# parallel, and keeps its wine server running meanwhile so that each test
# program starts quickly.
set -euo pipefail
cd "$(dirname "$0")/.."
export WINEPREFIX="$PWD/build/wineprefix"
export WINEDEBUG=-all
build/win32/wine-run cmd.exe /c exit >/dev/null
# A running server cannot be made persistent: wait for it to end first. The
# persistence only saves start-up time, so a failure here is not an error.
wineserver -w
wineserver --persistent=60 || true
