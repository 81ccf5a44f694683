#!/usr/bin/env bash
# Builds the colour-query benchmark natively (optimised, without sanitizers)
# and as a Windows program of each bitness beside a Release OVConnector.dll,
# runs them all, and prints one table: per case the median time of one query,
# its ratio to the floor and to the peer on the same queries, the heap
# allocations per query (native only), and the target the case has, if any.
# The raw lines of each run are kept in build/bench-native.tsv,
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
# The first run creates the private Wine prefix.
build/bench-win32/wine-run cmd.exe /c exit </dev/null >/dev/null 2>&1

echo "== bench-native: run" >&2
build/bench-native/ovc_bench >build/bench-native.tsv
for build in "${windows_builds[@]}"; do
  name=${build%%:*}
  echo "== bench-$name: run under Wine" >&2
  "build/bench-$name/wine-run" "build/bench-$name/ovc_bench.exe" >"build/bench-$name.tsv"
done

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
  }
  function ratio(a, b) { return (b > 0) ? sprintf("%.2f", a / b) : "-" }
  function verdict(ok) { return ok ? "met" : "MISSED" }
  END {
    printf "%-6s  %-11s  %-46s  %9s  %7s  %7s  %7s  %s\n", "build", "subject", "case", \
           "ns/query", "x floor", "x peer", "allocs", "target"
    for (b = 1; b <= nbuilds; ++b) {
      build = builds[b]
      for (n = 1; n <= rows[build]; ++n) {
        s = subject[build, n]; q = stream[build, n]; t = ns[build, n]; a = allocs[build, n]
        p = ((build, q) in peer) ? peer[build, q] : 0
        target = ""
        if (s == "table" && q == "fast")
          target = sprintf("<=2x floor, >=5x faster than peer, 0 allocs: %s",
                           verdict(t <= 2 * floor[build] && 5 * t <= p && (a == "-" || a + 0 == 0)))
        if (s == "table" && q == "alternate")
          target = sprintf("<=4x floor, 0 allocs: %s",
                           verdict(t <= 4 * floor[build] && (a == "-" || a + 0 == 0)))
        if (s == "table" && q == "syscolor")
          target = sprintf("<=1.2x GetSysColor (%sx): %s", ratio(t, sys[build]),
                           verdict(t <= 1.2 * sys[build]))
        if (s == "table" && q ~ /^thrash/) target = "reported: one category rebuilt per query"
        printf "%-6s  %-11s  %-46s  %9.2f  %7s  %7s  %7s  %s\n", build, s, label[build, n], t, \
               ratio(t, floor[build]), (s == "table" && p > 0) ? ratio(t, p) : "-", a, target
      }
    }
  }' build/bench-native.tsv build/bench-win32.tsv build/bench-win64.tsv
