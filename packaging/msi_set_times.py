#!/usr/bin/env python3
"""Sets the times an installer's summary information carries (created, last
saved) to a given time, so that two builds of one commit are the same bytes:
wixl and msibuild stamp them with the time they run, and offer no way to say
otherwise.

    msi_set_times.py MSI EPOCH NOT_BEFORE

Each time is a FILETIME property (type VT_FILETIME, then 8 bytes: 100 ns
ticks since 1601) in the summary information stream; the ones to replace are
those no earlier than NOT_BEFORE (seconds since 1970, taken before wixl ran)
and no later than now. The stream is stored whole in the file, as the
compound file's sectors keep it, so its values are replaced in place."""
import struct
import sys
import time

VT_FILETIME = struct.pack("<I", 0x40)
TICKS_PER_SECOND = 10_000_000
SECONDS_1601_TO_1970 = 11_644_473_600


def filetime(seconds):
    return (seconds + SECONDS_1601_TO_1970) * TICKS_PER_SECOND


def main():
    path, epoch, not_before = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    low, high = filetime(not_before), filetime(int(time.time()) + 1)
    data = bytearray(open(path, "rb").read())
    replaced = 0
    at = data.find(VT_FILETIME)
    while at != -1 and at + 12 <= len(data):
        (value,) = struct.unpack_from("<Q", data, at + 4)
        if low <= value <= high:
            struct.pack_into("<Q", data, at + 4, filetime(epoch))
            replaced += 1
        at = data.find(VT_FILETIME, at + 1)
    if replaced == 0:
        sys.exit(f"msi_set_times: no time of this build found in {path}")
    with open(path, "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()
