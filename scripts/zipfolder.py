#!/usr/bin/env python3
"""Packs a folder into a zip the same way each time: entries in name order, every time stamp the
one given, and names in UTF-8 with the zip's UTF-8 flag set, so that Windows shows 说明.txt as
such whatever its code page.

  zipfolder.py FOLDER OUT.zip SECONDS-SINCE-1970
"""

import os
import sys
import time
import zipfile


def main():
    folder, out, seconds = sys.argv[1], sys.argv[2], int(sys.argv[3])
    stamp = time.gmtime(max(seconds, 315532800))[:6]  # a zip cannot date anything before 1980
    base = os.path.dirname(os.path.abspath(folder))
    paths = []
    for parent, dirs, names in os.walk(folder):
        dirs.sort()
        paths += [os.path.join(parent, name) for name in sorted(names)]
    with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for path in paths:
            entry = zipfile.ZipInfo(os.path.relpath(path, base).replace(os.sep, '/'), stamp)
            entry.compress_type = zipfile.ZIP_DEFLATED
            # Made on Unix, with Unix modes: Windows ignores them, and unzip on Linux then takes the
            # names as the UTF-8 they are flagged as (for an MS-DOS zip it converts them from DOS's
            # code page, garbling them).
            entry.create_system = 3
            entry.external_attr = (0o100755 if os.access(path, os.X_OK) else 0o100644) << 16
            with open(path, 'rb') as file:
                archive.writestr(entry, file.read(), compresslevel=9)
    return 0


if __name__ == '__main__':
    sys.exit(main())
