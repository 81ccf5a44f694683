#!/usr/bin/env bash
# make build: the Windows DLL and ovprobe alone, in build/win32-dll, with the
# cross compiler, CMake and Ninja and nothing else.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build
cmake --preset win32-dll >/dev/null
cmake --build --preset win32-dll
echo "Built build/win32-dll/OVConnector.dll and build/win32-dll/ovprobe.exe"
