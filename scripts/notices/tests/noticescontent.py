#!/usr/bin/env python3
"""Reads the THIRD-PARTY-NOTICES.txt of a built Windows zip as a license reviewer would: every
component Pellumor.exe is expected to hold is named in its section with its license, and the notices
step, given the same linker's map with one library it does not know added, refuses to go on and
names that library.

  noticescontent.py build-windows-zip/Karvelo-<version>-win64.zip
"""

import os
import re
import subprocess
import sys
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))

# section number, component, what must be said of it there (each a regular expression).
EXPECTED = [
    (1, 'Qt Core, Gui and Widgets', [r'lib/libQt6Core\.a', r'lib/libQt6Gui\.a', r'lib/libQt6Widgets\.a',
                                     r'LGPL-3\.0-only']),
    (1, "Qt's exact source", [r'qt6-base_[^ ]+\.dsc', r'qt6-base_[^ ]+\.orig\.tar\.xz', r'SHA-256 [0-9a-f]{64}',
                              r'snapshot\.debian\.org/package/qt6-base/']),
    (1, "Karvelo's patches to Qt", [r'scripts/qt-patches/', r'0001-[a-z-]+\.patch']),
    (1, 'how to relink', [r'重新链接说明\.txt', r'Karvelo-[^ ]+-source\.tar\.gz', r'--source']),
    (2, 'HarfBuzz', [r'HarfBuzz', r'SPDX: MIT']),
    (2, 'libpng', [r'LibPNG', r'libpng-2\.0']),
    (2, 'zlib', [r'\(zlib\)', r'SPDX: Zlib']),
    (2, 'double-conversion', [r'Decimal-Binary Conversion', r'BSD-3-Clause']),
    (2, 'the Unicode data', [r'Unicode Character Database', r'Unicode-DFS-2016']),
    (3, 'libstdc++ and libgcc', [r'libstdc\+\+', r'libgcc', r'GCC RUNTIME LIBRARY EXCEPTION']),
    (3, 'fast_float', [r'fast_float', r'MIT OR Apache-2\.0', r'Copyright \(c\) 2021 The fast_float authors']),
    (3, 'Ryu', [r'Ryu', r'Apache-2\.0 OR BSL-1\.0', r'Copyright 2018 Ulf Adams']),
    (3, 'the demangler', [r'demangler', r'unlimited permission to link']),
    (4, 'the mingw-w64 C run-time', [r'mingw-w64-crt/', r'ZPL-2\.1', r'public-domain']),
    (4, 'winpthreads', [r'mingw-w64-libraries/winpthreads/', r'expat']),
    (5, 'the license texts', [r'GNU LESSER GENERAL PUBLIC LICENSE', r'GNU GENERAL PUBLIC LICENSE',
                              r'Apache License\s+Version 2\.0']),
]


def sections(text):
    """{number: text} of the notices' numbered sections."""
    parts = re.split(r'^=+\r?\n(\d+)\. ', text, flags=re.MULTILINE)
    return {int(parts[i]): parts[i + 1] for i in range(1, len(parts) - 1, 2)}


def check_content(text):
    found = sections(text)
    missing = []
    for number, component, patterns in EXPECTED:
        for pattern in patterns:
            if not re.search(pattern, found.get(number, '')):
                missing.append(f'section {number}, {component}: no /{pattern}/')
    return missing


def unknown_library_refused(build, qt):
    """Runs the notices on the program's map with a library no table knows; returns its message."""
    with open(os.path.join(build, 'app', 'Pellumor.map'), encoding='utf-8', errors='replace') as file:
        text = file.read()
    mystery = '/usr/lib/x86_64-linux-gnu/libc.a(mystery.o)'  # known to dpkg, unknown to the notices
    with tempfile.TemporaryDirectory() as work:
        changed = os.path.join(work, 'Pellumor.map')
        with open(changed, 'w', encoding='utf-8') as file:
            file.write(text.replace('\n\n', f'\n{mystery}\n                              x.obj (mystery)\n\n', 1))
        done = subprocess.run([sys.executable, os.path.join(os.path.dirname(HERE), 'notices.py'), 'windows',
                               '--map', changed, '--qt', qt, '--version', '0', '--source-archive', 'x.tar.gz',
                               '--out', os.path.join(work, 'notices.txt')], capture_output=True, text=True)
    if done.returncode == 0:
        return None
    return done.stderr.strip().splitlines()[-1]


def main():
    zip_path = sys.argv[1]
    build = os.path.dirname(os.path.abspath(zip_path))
    with zipfile.ZipFile(zip_path) as archive:
        name = next(n for n in archive.namelist() if n.endswith('/THIRD-PARTY-NOTICES.txt'))
        text = archive.read(name).decode('utf-8')
    failures = check_content(text)
    with open(os.path.join(build, 'karvelo-qt'), encoding='utf-8') as file:
        qt = file.read().strip()  # the Qt the zip was built against (scripts/windows-configure.sh)
    message = unknown_library_refused(build, qt)
    if message is None:
        failures.append('a map naming libc.a(mystery.o) was not refused')
    elif 'libc.a(mystery.o)' not in message:
        failures.append(f'a map naming libc.a(mystery.o) was refused without naming it: {message}')
    if failures:
        print('noticescontent: THIRD-PARTY-NOTICES.txt is not complete:\n  ' + '\n  '.join(failures), file=sys.stderr)
        return 1
    print(f'noticescontent: {len(EXPECTED)} components named with their licenses; an unknown library is refused '
          f'({message})')
    return 0


if __name__ == '__main__':
    sys.exit(main())
