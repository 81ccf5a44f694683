#!/usr/bin/env bash
# make clean: removes build/. The Wine servers of the prefixes in it are
# stopped first: a running one keeps files open there and would write its
# registry back into a removed folder.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -d build ] && command -v wineserver >/dev/null; then
  find build -maxdepth 4 -name system.reg -printf '%h\n' | while read -r prefix; do
    WINEPREFIX=$PWD/$prefix wineserver -k 2>/dev/null || true
  done
fi
rm -rf build
