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
# A path of the tree begins an argument, follows a one-letter option (-I,
# -L) or an "=" or "," (-ffile-prefix-map=, -Wl,); elsewhere the tree's path
# is part of another (an object's, named after its source's path).
arguments=()
for argument in "$@"; do
  case "$argument" in
    "$root" | "$root"/*) argument=$relative${argument#"$root"} ;;
    -[A-Za-z]"$root" | -[A-Za-z]"$root"/*) argument=${argument:0:2}$relative${argument:2+${#root}} ;;
  esac
  argument=${argument//"=$root"/"=$relative"}
  argument=${argument//",$root"/",$relative"}
  arguments+=("$argument")
done
exec "${arguments[@]}"
