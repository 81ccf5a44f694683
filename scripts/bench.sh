#!/usr/bin/env bash
# Builds the colour-query benchmark natively (optimised, without sanitizers)
# and as a Windows program of each bitness beside a Release OVConnector.dll,
# runs them all, and prints what they measured as one table. Each case, its
# anchor and its target live in bench/; the programs judge their own rows
# (held, missed, or reported for the native build, whose misses do not
# count). This script only collects: a row missed in a Windows build fails the
# run, and the last line says which. The raw lines of each run are kept in
# build/bench-native.tsv, build/bench-win32.tsv and build/bench-win64.tsv.
#
# The Windows builds time the hot cases also by turns with a reference DLL
# built from the history (bench/build-reference.sh): the fastest build of the
# hot path before this one, GCC's with its static runtime, which today's DLL
# must not fall behind.
set -euo pipefail
cd "$(dirname "$0")/.."

reference=4169c33

scripts/install-deps.sh test
for name in native win32 win64; do
  echo "== bench-$name: configure and build" >&2
  cmake --preset "bench-$name" >/dev/null
  cmake --build --preset "bench-$name" >&2
done
bench/build-reference.sh "$reference"
for name in win32 win64; do
  cp "build/reference-$reference/$name/OVConnector.dll" "build/bench-$name/OVConnector-$reference.dll"
done
scripts/wine-warm.sh bench-win32

echo "== bench-native: run" >&2
build/bench-native/ovc_bench >build/bench-native.tsv
for name in win32 win64; do
  echo "== bench-$name: run under Wine, beside the DLL of $reference" >&2
  OVC_BENCH_REFERENCE=$reference "build/bench-$name/wine-run" "build/bench-$name/ovc_bench.exe" \
    >"build/bench-$name.tsv"
done

# Fields of a row: key, label, ns per unit, unit, anchor, ratio (signed: the
# anchors beyond the reference build), ratio to the peer, allocations per
# unit, target, verdict. A row of the table keeps to the figures, in about 90
# columns; each case's anchor and target, the same in every build, are said
# once below the table, with its label.
awk -F'\t' '
  FNR == 1 {
    build = FILENAME; sub(/.*bench-/, "", build); sub(/\.tsv$/, "", build)
    printf "%s%-6s  %-13s  %12s  %-14s  %8s  %7s  %7s  %s\n", (NR == 1 ? "" : "\n"), \
           "build", "case", "ns per unit", "unit", "x anchor", "x peer", "allocs", "verdict"
  }
  {
    if (!($1 in labels)) { order[++cases] = $1; labels[$1] = $2; anchors[$1] = $5; targets[$1] = $9 }
    ratio = ($5 == "-") ? "-" : ($6 ~ /^[+-][0-9]/) ? $6 : $6 "x"
    printf "%-6s  %-13s  %12s  %-14s  %8s  %7s  %7s  %s\n", build, $1, $3, $4, ratio, $7, $8, $10
    if ($10 == "missed") missed[++nmissed] = build " " $1
  }
  END {
    print "\nThe cases (x anchor: the time per unit over its anchor'"'"'s; signed: beyond the reference'"'"'s):"
    for (c = 1; c <= cases; ++c) {
      key = order[c]
      printf "  %-13s  %s\n", key, labels[key]
      if (anchors[key] != "-") printf "  %-13s  anchor: %s\n", "", anchors[key]
      if (targets[key] != "-") printf "  %-13s  target: %s\n", "", targets[key]
    }
    printf "\n"
    if (nmissed == 0) {
      print "bench: all Windows targets held"
      exit 0
    }
    line = ""
    for (m = 1; m <= nmissed; ++m) line = line (m > 1 ? ", " : "") missed[m]
    printf "bench: %d Windows target(s) missed: %s\n", nmissed, line
    exit 1
  }' build/bench-native.tsv build/bench-win32.tsv build/bench-win64.tsv
