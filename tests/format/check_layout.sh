#!/usr/bin/env bash
# The tree's C and C++ sources in the layout that .clang-format states: names
# every file that clang-format would change, with how many lines, and fails if
# there is one. The public header is widl's output and keeps widl's layout.
#
#   tests/format/check_layout.sh CLANG_FORMAT [SOURCE_DIR]
#
# To put a file right: CLANG_FORMAT -i FILE.
set -euo pipefail

clang_format=$1
root=$(cd "${2:-$(dirname "$0")/../..}" && pwd)
cd "$root"

mapfile -t files < <(find . -path ./build -prune -o -path ./.git -prune -o \
                       -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print |
                     grep -v '^\./include/ovconnector/ovconnector\.h$' | sed 's|^\./||' | sort)
if [ "${#files[@]}" -eq 0 ]; then
  echo "check_layout: no sources under $root" >&2
  exit 1
fi

changed=0
lines=0
for file in "${files[@]}"; do
  # --dry-run names each place it would change, one warning each.
  count=$("$clang_format" --style=file --dry-run "$file" 2>&1 | grep -c ': warning:' || true)
  if [ "$count" -gt 0 ]; then
    echo "$file: $count places out of layout"
    changed=$((changed + 1))
    lines=$((lines + count))
  fi
done
if [ "$changed" -gt 0 ]; then
  echo "check_layout: $changed of ${#files[@]} files out of layout ($lines places); $clang_format -i FILE puts one right" >&2
  exit 1
fi
echo "check_layout: all ${#files[@]} files in layout"
