#!/usr/bin/env bash
# Configures, builds and tests both builds: natively under the sanitizers, and
# the cross-built DLL and test programs under Wine; then the two-apartment
# test under ThreadSanitizer, and each fuzz target for a bounded time
# (OVC_FUZZ_SECONDS, 30 by default). Prints ctest's summary
# for each and fails if any fails.
set -uo pipefail
cd "$(dirname "$0")/.."

status=0
summaries=()

run_build() {
  local preset=$1
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null || return 1
  cmake --build --preset "$preset" || return 1
  if [ "$preset" = win32 ]; then
    scripts/wine-warm.sh || return 1
  fi
  echo "== $preset: ctest"
  ctest --preset "$preset" | tee "build/ctest-$preset.log"
}

for preset in native win32 tsan fuzz; do
  if run_build "$preset"; then
    summaries+=("$preset: $(grep -E 'tests passed' "build/ctest-$preset.log" | tail -1)")
  else
    status=1
    summary=$(grep -E 'tests passed' "build/ctest-$preset.log" 2>/dev/null | tail -1)
    summaries+=("$preset: FAILED ${summary:-before its tests ran}")
  fi
done

echo
echo "== summary"
printf '%s\n' "${summaries[@]}"
exit $status
