#!/usr/bin/env bash
# Runs one fuzz target for a bounded time: the committed seeds are read, new
# inputs go to a working corpus in the build folder, so the committed corpus
# changes only when somebody copies a finding into it. Prints how many inputs
# were executed; fails, with the fuzzer's report, when it finds a fault.
set -uo pipefail
fuzzer=$1
seeds=$2
work=$3
seconds=${OVC_FUZZ_SECONDS:-$4}

mkdir -p "$work"
log="$work.log"
"$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
          -artifact_prefix="$work-" "$work" "$seeds" >"$log" 2>&1
status=$?
runs=$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}')
echo "[ fuzz     ] $(basename "$fuzzer"): ${runs:-no} executions in ${seconds} s, exit status $status"
if [ $status -ne 0 ]; then
  tail -n 60 "$log"
fi
exit $status
