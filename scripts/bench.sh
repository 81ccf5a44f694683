#!/usr/bin/env bash
# Builds the colour-query benchmark natively (optimised, without sanitizers)
# and as a Windows program of each bitness beside a Release OVConnector.dll,
# runs them all, and prints one table: per case the median time of one query,
# its ratio to the floor and to the peer on the same queries, the heap
# allocations per query (or per Initialize) in every build, and the target the
# case has. The raw lines of each run are kept in build/bench-native.tsv,
# build/bench-win32.tsv and build/bench-win64.tsv.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
echo "== bench-native: configure and build" >&2
cmake --preset bench-native >/dev/null
cmake --build --preset bench-native >&2
windows_builds=(win32:mingw32 win64:mingw64)
for build in "${windows_builds[@]}"; do
  name=${build%%:*} toolchain=${build#*:}
  echo "== bench-$name: configure and build" >&2
  cmake -S . -B "build/bench-$name" -G Ninja --toolchain "cmake/$toolchain-toolchain.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DOVC_BENCH=ON >/dev/null
  cmake --build "build/bench-$name" --target ovc_bench >&2
done
scripts/wine-warm.sh bench-win32

echo "== bench-native: run" >&2
build/bench-native/ovc_bench >build/bench-native.tsv
for build in "${windows_builds[@]}"; do
  name=${build%%:*}
  echo "== bench-$name: run under Wine" >&2
  "build/bench-$name/wine-run" "build/bench-$name/ovc_bench.exe" >"build/bench-$name.tsv"
done

# A target missed in a Windows build (the real DLL under Wine) fails the
# run; the native rows are reported beside it. A native row whose reference is
# not what it stands for on Windows (GetSysColor is an array read there) is
# informational.
awk -F'\t' '
  FNR == 1 {
    build = FILENAME; sub(/.*bench-/, "", build); sub(/\.tsv$/, "", build)
    builds[++nbuilds] = build
  }
  {
    n = ++rows[build]
    subject[build, n] = $1; stream[build, n] = $2; label[build, n] = $3
    ns[build, n] = $4; allocs[build, n] = $5
    if ($1 == "floor") floor[build] = $4
    if ($1 == "GetSysColor") sys[build] = $4
    if ($1 == "peer") peer[build, $2] = $4
    if ($1 == "table") table[build, $2] = $4
  }
  function ratio(a, b) { return (b > 0) ? sprintf("%.2f", a / b) : "-" }
  function noallocs(a) { return a == "-" || a + 0 == 0 }
  function verdict(ok) {
    if (ok) return "met"
    if (build != "native") { ++missed; return "MISSED" }
    return "missed (native, reported)"
  }
  function floors(x, a) { return sprintf("<=%sx floor%s: ", x, a ? ", 0 allocs" : "") }
  END {
    printf "%-6s  %-11s  %-46s  %9s  %7s  %7s  %7s  %s\n", "build", "subject", "case", \
           "ns/query", "x floor", "x peer", "allocs", "target"
    for (b = 1; b <= nbuilds; ++b) {
      build = builds[b]; f = floor[build]
      for (n = 1; n <= rows[build]; ++n) {
        s = subject[build, n]; q = stream[build, n]; t = ns[build, n]; a = allocs[build, n]
        p = ((build, q) in peer) ? peer[build, q] : 0
        target = ""
        if (s == "table") {
          if (q == "fast") target = floors("1.2", 0) verdict(t <= 1.2 * f)
          if (q == "alternate") target = floors("1.5", 1) verdict(t <= 1.5 * f && noallocs(a))
          if (q == "shift-jis") target = floors("2", 0) verdict(t <= 2 * f)
          if (q == "unknown") target = floors("6", 1) verdict(t <= 6 * f && noallocs(a))
          if (q == "six") target = floors("4", 1) verdict(t <= 4 * f && noallocs(a))
          if (q == "thrash-r32-c8")
            target = "<=60x floor, <=1 alloc per rebuild: " verdict(t <= 60 * f && a <= 1)
          if (q ~ /^thrash/ && q != "thrash-r32-c8") target = "reported: one category rebuilt per query"
          if (q == "initialize") target = "<=10 allocs: " verdict(a <= 10)
          if (q == "syscolor") {
            target = sprintf("<=1.2x GetSysColor (%sx): ", ratio(t, sys[build]))
            if (build == "native") target = target "informational (an array read natively)"
            else target = target verdict(t <= 1.2 * sys[build])
          }
        }
        printf "%-6s  %-11s  %-46s  %9.2f  %7s  %7s  %7s  %s\n", build, s, label[build, n], t, \
               ratio(t, f), (s == "table" && p > 0) ? ratio(t, p) : "-", a, target
      }
      # Each query of the thrashing streams rebuilds one category: the cost of
      # a row is what 120 more rows add.
      if ((build, "thrash-r8-c8") in table && (build, "thrash-r128-c8") in table) {
        perRow = (table[build, "thrash-r128-c8"] - table[build, "thrash-r8-c8"]) / 120
        printf "%-6s  %-11s  %-46s  %9.2f  %7s  %7s  %7s  %s\n", build, "table", \
               "rebuild cost per extra row (128 vs 8 rows)", perRow, ratio(perRow, f), "-", "-", \
               "<=1x floor per row: " verdict(perRow <= f)
      }
    }
    if (missed > 0) {
      printf "\n%d target(s) MISSED in the Windows builds\n", missed
      exit 1
    }
  }' build/bench-native.tsv build/bench-win32.tsv build/bench-win64.tsv
