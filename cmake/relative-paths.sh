#!/usr/bin/env bash
# Runs a compiler with the source tree's paths in its arguments made relative
# to the folder it runs in (the build folder):
#   relative-paths.sh SOURCE_ROOT COMPILER ARGUMENT...
# clang writes its whole command line into each object's CodeView, and lld
# carries it into the PDB; relative paths keep the tree's location out of it.
root=$1
shift
relative=$(realpath --relative-to="$PWD" "$root") || exit 1
arguments=()
for argument in "$@"; do
  arguments+=("${argument//"$root"/"$relative"}")
done
exec "${arguments[@]}"
