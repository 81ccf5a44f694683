#!/usr/bin/env python3
"""The host guide's code that it takes from the sample window: each block
marked "from examples/scheme_window/scheme_window.cpp" stands in that file
line for line (indentation aside), so that what a reader copies is what the
tree compiles and the tests run.

    guide_fragments_check.py SOURCE_DIR
"""
import os
import re
import sys
import textwrap

MARKER = re.compile(r"^\s*<!-- not run: from (\S+), compiled with it -->\s*$")
FENCE = re.compile(r"^\s*```")


def fragments(guide_text):
    """(source file, block text) for every marked block, in order."""
    lines = guide_text.split("\n")
    found = []
    for i, line in enumerate(lines):
        marker = MARKER.match(line)
        if not marker or i + 1 >= len(lines) or not FENCE.match(lines[i + 1]):
            continue
        end = i + 2
        while end < len(lines) and not FENCE.match(lines[end]):
            end += 1
        found.append((marker.group(1), textwrap.dedent("\n".join(lines[i + 2:end]))))
    return found


def stands_in(fragment, source_text):
    """Whether the fragment's lines follow one another in the source, each
    run of lines compared with the indentation they share taken off."""
    want = fragment.split("\n")
    have = source_text.split("\n")
    for start in range(len(have) - len(want) + 1):
        if textwrap.dedent("\n".join(have[start:start + len(want)])) == fragment:
            return True
    return False


def main():
    source = sys.argv[1]
    with open(os.path.join(source, "docs", "host-guide.md"), encoding="utf-8") as guide:
        found = fragments(guide.read())
    failures = 0
    if not found:
        print("FAIL: the host guide has no block from the sample window")
        failures += 1
    for path, fragment in found:
        with open(os.path.join(source, path), encoding="utf-8") as code:
            if not stands_in(fragment, code.read()):
                print("FAIL: this block of the host guide is not in %s:\n%s" % (path, fragment))
                failures += 1
    print("guide fragments: %d blocks, %s" % (len(found), "failed" if failures else "passed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
