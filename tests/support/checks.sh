# The shell checks' counting, shared by the scripts that run many checks in a
# row (the package test, the reproducibility check): every check runs, and the
# script reports how many passed and failed at the end.
#
#   source tests/support/checks.sh
#   check DESCRIPTION COMMAND...   runs the command; its output is shown when it fails
#   report NAME                    prints "NAME: P checks passed, F failed"; fails if any did

passed=0
failed=0
check() {
  local what=$1 output
  shift
  if output=$("$@" 2>&1); then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $what" >&2
    [ -n "$output" ] && sed 's/^/    /' <<<"$output" >&2
  fi
}
report() {
  echo "$1: $passed checks passed, $failed failed"
  [ "$failed" -eq 0 ]
}
