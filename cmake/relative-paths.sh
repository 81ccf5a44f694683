#!/bin/bash
# Runs a compiler or linker with the source tree's paths in its arguments made
# relative to the folder it runs in (the build folder, inside the tree):
#   relative-paths.sh SOURCE_ROOT COMMAND ARGUMENT...
# clang writes its whole command line into each object's CodeView, and lld
# its own into the PDB; relative paths keep the tree's location out of them.
# Shell built-ins only, so that it runs with whatever PATH the build has.
root=$1
shift
case "$PWD/" in
  "$root"/*) ;;
  *) exec "$@" ;;
esac
below=${PWD#"$root"}
relative=.
while [ -n "$below" ]; do
  below=${below%/*}
  [ "$relative" = . ] && relative=.. || relative=$relative/..
done
arguments=()
for argument in "$@"; do
  arguments+=("${argument//"$root"/"$relative"}")
done
exec "${arguments[@]}"
