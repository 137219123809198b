#!/usr/bin/python3
"""Sets what wixl takes from the clock and from chance in an MSI's summary.

    StampMsiSummary.py <file.msi> <package code> [<seconds since 1970>]

wixl writes a random package code (the summary's revision number) and the
time it ran as the creation and last-saved times. This puts the given
package code in the place of the first, and the given time (the last
commit's, SOURCE_DATE_EPOCH) in the place of the other two, so that the same
source gives the same installer. The summary is a property set stream
(MS-OLEPS); every value keeps its size, so the stream is rewritten in place.
"""
import re
import struct
import sys

import olefile

SUMMARY = "\x05SummaryInformation"
REVISION_NUMBER, CREATED, LAST_SAVED = 9, 12, 13
VT_LPSTR, VT_FILETIME = 0x1E, 0x40
# FILETIME counts 100 ns steps from 1601-01-01; Unix time seconds from 1970.
FILETIME_1970 = 116444736000000000


def properties(stream):
    """Yields (identifier, type, offset of the value) of the first property set."""
    (set_offset,) = struct.unpack_from("<I", stream, 44)
    _, count = struct.unpack_from("<II", stream, set_offset)
    for index in range(count):
        identifier, offset = struct.unpack_from("<II", stream, set_offset + 8 + 8 * index)
        (kind,) = struct.unpack_from("<H", stream, set_offset + offset)
        yield identifier, kind, set_offset + offset + 4


def stamp(stream, package_code, seconds):
    stamped = bytearray(stream)
    done = set()
    for identifier, kind, at in properties(stream):
        if identifier == REVISION_NUMBER and kind == VT_LPSTR:
            (size,) = struct.unpack_from("<I", stream, at)
            text = ("{%s}" % package_code.upper()).encode("ascii") + b"\0"
            if size != len(text):
                sys.exit("StampMsiSummary.py: the revision number has %d bytes, not %d" % (size, len(text)))
            stamped[at + 4:at + 4 + size] = text
            done.add(identifier)
        elif identifier in (CREATED, LAST_SAVED) and kind == VT_FILETIME and seconds is not None:
            struct.pack_into("<Q", stamped, at, FILETIME_1970 + seconds * 10_000_000)
            done.add(identifier)
    wanted = {REVISION_NUMBER} | ({CREATED, LAST_SAVED} if seconds is not None else set())
    if done != wanted:
        sys.exit("StampMsiSummary.py: the summary lacks the properties %s" % sorted(wanted - done))
    return bytes(stamped)


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    path, package_code = sys.argv[1], sys.argv[2]
    if not re.fullmatch(r"[0-9A-Fa-f]{8}(-[0-9A-Fa-f]{4}){3}-[0-9A-Fa-f]{12}", package_code):
        sys.exit("StampMsiSummary.py: %s is not a GUID" % package_code)
    seconds = int(sys.argv[3]) if len(sys.argv) == 4 else None
    with olefile.OleFileIO(path, write_mode=True) as msi:
        stream = msi.openstream(SUMMARY).read()
        msi.write_stream(SUMMARY, stamp(stream, package_code, seconds))


if __name__ == "__main__":
    main()
