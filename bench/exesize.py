#!/usr/bin/env python3
"""Where Pellumor.exe's bytes go: its sections, as the stripped file holds them, and the largest
contributors to each big section, by the library (or Karvelo's own code) the linker's map says
each input section came from, against the size Pellumor.exe had with every feature of Qt built
in (the reference, measured the day the features the window never uses were left out).

  exesize.py PELLUMOR.EXE PELLUMOR.MAP
"""

import collections
import os
import re
import subprocess
import sys
import tempfile

REFERENCE_KIB = 14186  # Pellumor.exe with every Qt feature on, 2026-12-14 (docs/windows.md)
# An input section of the map: " .text  0x... 0x1a0 file", the name alone on its line when long.
INPUT = re.compile(r'^ (\S+)(?:\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(\S.*))?$')
CONTINUED = re.compile(r'^\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(\S.*)$')
OUTPUT = re.compile(r'^(\.\S+)\s+0x[0-9a-f]+\s+0x[0-9a-f]+')


def sections(exe):
    """[(name, bytes in the file)] of the stripped program."""
    text = subprocess.run(['x86_64-w64-mingw32-objdump', '-h', exe], capture_output=True, text=True,
                          check=True).stdout
    found = re.findall(r'^\s*\d+\s+(\S+)\s+([0-9a-f]+)\s', text, re.MULTILINE)
    return [(name, int(size, 16)) for name, size in found]


def library(path):
    """The library an input file belongs to: an archive's name, or Karvelo's own code."""
    archive = re.match(r'(.+\.a)\(', path)
    if archive:
        return os.path.basename(archive.group(1))
    return 'Karvelo' if not path.startswith('/') else os.path.basename(path)


def contributions(map_path):
    """{output section: Counter(library: bytes)} from the linker's map."""
    found = collections.defaultdict(collections.Counter)
    output, pending = None, None
    with open(map_path, encoding='utf-8', errors='replace') as file:
        for line in file:
            line = line.rstrip('\n')
            head = OUTPUT.match(line)
            if head:
                output, pending = head.group(1), None
                continue
            if output is None:
                continue
            if pending:
                more = CONTINUED.match(line)
                if more:
                    found[output][library(more.group(2))] += int(more.group(1), 16)
                pending = None
                continue
            entry = INPUT.match(line)
            if entry and not entry.group(1).startswith('*'):
                if entry.group(2):
                    found[output][library(entry.group(3))] += int(entry.group(2), 16)
                else:
                    pending = entry.group(1)
    return found


def main():
    exe, map_path = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        # The build tree's program keeps the run-times' debugging sections; the zip's is stripped.
        stripped = os.path.join(folder, 'Pellumor.exe')
        subprocess.run(['x86_64-w64-mingw32-strip', '-o', stripped, exe], check=True)
        return report(stripped, map_path)


def report(exe, map_path):
    size = os.path.getsize(exe)
    print(f'Pellumor.exe: {size / 1024:,.0f} KiB; with every Qt feature on it was {REFERENCE_KIB:,} KiB '
          f'({size / 1024 / REFERENCE_KIB:.2f}x)')
    by_section = contributions(map_path)
    for name, bytes_ in sections(exe):
        print(f'  {name:<16} {bytes_ / 1024:>8,.0f} KiB')
        if bytes_ >= 256 * 1024:
            for lib, part in by_section.get(name, collections.Counter()).most_common(6):
                print(f'      {lib:<28} {part / 1024:>7,.0f} KiB')
    return 0


if __name__ == '__main__':
    sys.exit(main())
