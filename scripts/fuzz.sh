#!/usr/bin/env bash
# make fuzz: builds the fuzz targets and runs each for SECONDS (600 by default).
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
OVC_FUZZ_SECONDS=${1:-600} ctest --preset fuzz
