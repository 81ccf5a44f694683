#!/usr/bin/env bash
# make soak: builds the 32-bit Windows build and walks the built DLL's whole
# road CYCLES times (100,000 by default) under Wine.
#   scripts/soak.sh [CYCLES]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh soak
cmake --preset win32 >/dev/null
cmake --build --preset win32
scripts/wine-warm.sh win32
OVC_SOAK_CYCLES=${1:-100000} ctest --preset win32 -L soak --timeout 7200 -V
