#!/usr/bin/env bash
# Generates the public header include/ovconnector/ovconnector.h from its IDL
# with widl. With --check, generates it into a temporary file instead and
# fails when it differs from the committed header, so that the two cannot
# drift apart.
set -euo pipefail
cd "$(dirname "$0")/.."

widl=$(command -v i686-w64-mingw32-widl || command -v x86_64-w64-mingw32-widl || true)
if [ -z "$widl" ]; then
  echo "generate-header: widl is missing (Debian package mingw-w64-tools)" >&2
  exit 1
fi

idl=include/ovconnector/ovconnector.idl
header=include/ovconnector/ovconnector.h
# widl names the include guard after the output file, so the output always
# has the header's own name, in a folder of its own until it is complete.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$widl" -I include/ovconnector/imports -h -o "$scratch/ovconnector.h" "$idl"

if [ "${1:-}" = --check ]; then
  if ! diff -u "$header" "$scratch/ovconnector.h"; then
    echo "generate-header: $header is not what $idl generates: run scripts/generate-header.sh" >&2
    exit 1
  fi
else
  mv "$scratch/ovconnector.h" "$header"
fi
