#!/usr/bin/python3
"""Rewrites a ZIP so that the same files give the same bytes.

    RepackZip.py <file.zip> [<seconds since 1970>]

CPack writes the members in the order the file system lists them and adds
the builder's user and group ids. This writes them again sorted by name,
each with its data, its Unix permissions and, given a time (the last
commit's, SOURCE_DATE_EPOCH), that time; with nothing else in the headers.
"""
import sys
import time
import zipfile


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    path = sys.argv[1]
    stamp = time.gmtime(int(sys.argv[2]))[:6] if len(sys.argv) == 3 else None
    with zipfile.ZipFile(path) as source:
        members = [(info, source.read(info)) for info in source.infolist()]
    with zipfile.ZipFile(path, "w") as target:
        for info, data in sorted(members, key=lambda member: member[0].filename.encode("utf-8")):
            entry = zipfile.ZipInfo(info.filename, stamp or info.date_time)
            entry.create_system = 3  # Unix, so that the permissions count
            entry.external_attr = info.external_attr & 0xFFFF0000
            entry.compress_type = zipfile.ZIP_DEFLATED
            target.writestr(entry, data, compresslevel=9)


if __name__ == "__main__":
    main()
