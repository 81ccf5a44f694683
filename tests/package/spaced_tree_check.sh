#!/usr/bin/env bash
# A tree in a folder whose name holds a space and a non-ASCII letter builds
# the DLL and the probe, and no trace of that folder is left in them:
#   spaced_tree_check.sh SOURCE_TREE SCRATCH_FOLDER
# The tree's files (as git knows them, in their present state) are copied
# into SCRATCH_FOLDER/"tree with space é", which is removed at the end.
set -uo pipefail
source_tree=$1
tree="$2/tree with space é"
rm -rf "$tree"
mkdir -p "$tree"
trap 'rm -rf "$tree"' EXIT
(cd "$source_tree" && git ls-files -z --cached --others --exclude-standard |
   xargs -0 -I{} find {} -maxdepth 0 -type f -print0 | tar --null -T - -cf -) |
  tar -xf - -C "$tree" || { echo "FAILED: copying the tree into \"$tree\""; exit 1; }
cd "$tree"
if ! output=$(cmake --workflow --preset win32-dll 2>&1); then
  echo "$output" | tail -30
  echo "FAILED: cmake --workflow --preset win32-dll in \"$tree\""
  exit 1
fi
status=0
for image in build/win32-dll/OVConnector.dll build/win32-dll/ovprobe.exe; do
  if [ ! -s "$image" ]; then
    echo "FAILED: $image was not built"
    status=1
  elif grep -qa "tree with space" "$image"; then
    echo "FAILED: $image names the folder it was built in"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "The tree in \"$tree\" builds the DLL and the probe"
exit $status
