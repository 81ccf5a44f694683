#!/usr/bin/env python3
"""Gives an installer's summary information the values of its content rather
than of the moment it was built, so that two builds of one commit are the
same bytes: wixl draws the package code (the revision number) at random and
ignores the one it is given, and wixl and msibuild stamp the created and
last-saved times with the clock.

    msi_summary.py MSI PACKAGE_CODE EPOCH NOT_BEFORE

PACKAGE_CODE is a GUID in braces; EPOCH the time to carry (seconds since
1970); NOT_BEFORE the clock before wixl ran, so that only the times of this
build are replaced. The summary information stream is small and stored whole,
so each value is replaced where it lies in the file:
  - the revision number: a string property (VT_LPSTR, its length 39, then
    the GUID in braces and a NUL);
  - the times: FILETIME properties (VT_FILETIME, then 100 ns ticks since
    1601) between NOT_BEFORE and now."""
import re
import struct
import sys
import time

VT_LPSTR = struct.pack("<I", 0x1E)
VT_FILETIME = struct.pack("<I", 0x40)
GUID_PROPERTY = re.compile(re.escape(VT_LPSTR + struct.pack("<I", 39)) +
                           rb"\{[0-9A-F-]{36}\}\x00")
TICKS_PER_SECOND = 10_000_000
SECONDS_1601_TO_1970 = 11_644_473_600


def filetime(seconds):
    return (seconds + SECONDS_1601_TO_1970) * TICKS_PER_SECOND


def set_package_code(data, package_code):
    found = list(GUID_PROPERTY.finditer(data))
    if len(found) != 1:
        sys.exit(f"msi_summary: {len(found)} revision numbers found, not one")
    start = found[0].start() + 8
    data[start:start + 38] = package_code.encode("ascii")


def set_times(data, epoch, not_before):
    low, high = filetime(not_before), filetime(int(time.time()) + 1)
    replaced = 0
    at = data.find(VT_FILETIME)
    while at != -1 and at + 12 <= len(data):
        (value,) = struct.unpack_from("<Q", data, at + 4)
        if low <= value <= high:
            struct.pack_into("<Q", data, at + 4, filetime(epoch))
            replaced += 1
        at = data.find(VT_FILETIME, at + 1)
    if replaced == 0:
        sys.exit("msi_summary: no time of this build found")


def main():
    path, package_code = sys.argv[1], sys.argv[2].upper()
    epoch, not_before = int(sys.argv[3]), int(sys.argv[4])
    if not re.fullmatch(r"\{[0-9A-F-]{36}\}", package_code):
        sys.exit(f"msi_summary: {package_code} is not a GUID in braces")
    with open(path, "rb") as msi:
        data = bytearray(msi.read())
    set_package_code(data, package_code)
    set_times(data, epoch, not_before)
    with open(path, "wb") as msi:
        msi.write(data)


if __name__ == "__main__":
    main()
