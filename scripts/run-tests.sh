#!/usr/bin/env bash
# Configures, builds and tests every build: natively under the sanitizers, and
# the cross-built 32-bit and 64-bit DLLs and test programs under Wine; then
# the two-apartment test under ThreadSanitizer, and each fuzz target for a
# bounded time (OVC_FUZZ_SECONDS, 30 by default); then the package
# (tests/package/run.sh). Prints the summary of each and fails if any fails.
set -uo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test || exit 1

status=0
summaries=()

run_build() {
  local preset=$1
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null || return 1
  cmake --build --preset "$preset" || return 1
  if [ "$preset" = win32 ] || [ "$preset" = win64 ]; then
    scripts/wine-warm.sh "$preset" || return 1
  fi
  echo "== $preset: ctest"
  ctest --preset "$preset" | tee "build/ctest-$preset.log"
}

# Under Wine a test process now and then dies of a segmentation fault of
# Wine's own after its program has ended and passed (seen about once in 500
# runs), so the tests under Wine get up to three tries each. Name every test
# that needed more than one, so that a flaky fault of ours is still seen, and
# apart from them every test that failed all its tries: that one failed.
report_retries() {
  local log="build/ctest-$1.log" failed tried retried
  # ctest's closing list of the tests that failed, every try of them.
  failed=$(sed -n '/^The following tests FAILED:/,$p' "$log" 2>/dev/null |
           sed -nE 's/^[[:space:]]*[0-9]+ - (.+) \([^)]*\)$/\1/p' | sort -u)
  # A test that skips itself is marked like a failure but is not tried again.
  tried=$(grep -E '^ *[0-9/]* *Test +#[0-9]+: .*\*\*\*' "$log" 2>/dev/null |
          grep -v '\*\*\*Skipped' |
          sed -E 's/.*Test +#[0-9]+: ([^ ]+).*/\1/' | sort -u)
  retried=$(comm -23 <(printf '%s\n' "$tried" | sed '/^$/d') <(printf '%s\n' "$failed" | sed '/^$/d') |
            tr '\n' ' ')
  if [ -n "$retried" ]; then
    echo "$1: needed another try: $retried"
  fi
  if [ -n "$failed" ]; then
    echo "$1: FAILED every try: $(printf '%s\n' "$failed" | tr '\n' ' ')"
  fi
}

for preset in native win32 win64 tsan fuzz; do
  if run_build "$preset"; then
    summaries+=("$preset: $(grep -E 'tests passed' "build/ctest-$preset.log" | tail -1)")
  else
    status=1
    summary=$(grep -E 'tests passed' "build/ctest-$preset.log" 2>/dev/null | tail -1)
    summaries+=("$preset: FAILED ${summary:-before its tests ran}")
  fi
done

# The package a host team installs, from the two Windows builds above.
echo "== package: build it, install it under Wine, build hosts from it"
if tests/package/run.sh | tee build/package-test.log; then
  summaries+=("package: $(tail -1 build/package-test.log)")
else
  status=1
  summaries+=("package: FAILED $(tail -1 build/package-test.log)")
fi

echo
echo "== summary"
printf '%s\n' "${summaries[@]}"
report_retries win32
report_retries win64
echo "JUnit results: build/junit-{native,win32,win64,tsan,fuzz}.xml"
exit $status
