#!/usr/bin/env bash
# Builds the DLL of an earlier commit, both bitnesses, from the repository's
# history with that commit's own presets and compilers, for the benchmark to
# time beside this build's:
#
#   bench/build-reference.sh COMMIT
#
# leaves build/reference-COMMIT/win32/OVConnector.dll and win64/OVConnector.dll.
# A commit's sources never change, so a reference built once is kept.
set -euo pipefail
cd "$(dirname "$0")/.."

commit=$1
root=build/reference-$commit
if [ -f "$root/win32/OVConnector.dll" ] && [ -f "$root/win64/OVConnector.dll" ]; then
  exit 0
fi
if ! git cat-file -e "$commit^{commit}" 2>/dev/null; then
  echo "build-reference.sh: commit $commit is not in this clone's history (a shallow clone?)" >&2
  exit 1
fi
rm -rf "$root"
mkdir -p "$root/src"
git archive "$commit" | tar -x -C "$root/src"
for name in win32 win64; do
  echo "== reference $commit, $name: configure and build" >&2
  (cd "$root/src" && cmake --preset "$name" -DOVC_TESTS=OFF -DOVC_BENCH=OFF >/dev/null &&
    cmake --build "build/$name" --target OVConnector >&2)
  mkdir -p "$root/$name"
  cp "$root/src/build/$name/OVConnector.dll" "$root/$name/OVConnector.dll"
done
