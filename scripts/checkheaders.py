#!/usr/bin/env python3
"""Holds the sources to the header rule. A folder with an include/ directory is a library: the
headers under include/ are its public ones, which other folders include, and every other header
of the folder is private, seen by the library and its tests alone. Fails, naming the header and
who includes it, when a public header is included by no other folder or a private one is
included by another folder. Folders without include/ (bench/, tools/, the fuzz targets) only
include.

  checkheaders.py             the checkout it lies in (from anywhere)
  checkheaders.py --root DIR  another tree (its tests use one of their own)
"""

import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def sources(root):
    """The C++ sources of the checkout: git's list, or in an unpacked source tarball every file
    outside build trees (folders with a CMakeCache.txt) and hidden folders."""
    if os.path.isdir(os.path.join(root, '.git')):
        listed = subprocess.run(['git', '-C', root, 'ls-files', '*.cpp', '*.hpp', '*.h'], capture_output=True,
                                text=True, check=True).stdout.split()
        return [f for f in listed if os.path.exists(os.path.join(root, f))]
    found = []
    for folder, subfolders, names in os.walk(root):
        subfolders[:] = [d for d in subfolders if not d.startswith('.')
                         and not os.path.exists(os.path.join(folder, d, 'CMakeCache.txt'))]
        found += [os.path.relpath(os.path.join(folder, n), root) for n in names if n.endswith(('.cpp', '.hpp', '.h'))]
    return sorted(found)


def libraries(files):
    """The library folders: those with an include/ directory, longest first."""
    found = {f.split('/include/')[0] for f in files if '/include/' in f and not f.startswith('include/')}
    return sorted(found, key=len, reverse=True)


def owner(path, libraries):
    """The library a file belongs to, or else its folder."""
    for library in libraries:
        if path.startswith(library + '/'):
            return library
    return os.path.dirname(path)


def resolve(including, name, libraries, known):
    """The file an #include "name" of `including` finds: beside it or in a folder above it (a
    library's folder is on its tests' include path), else in a library's include/."""
    folder = os.path.dirname(including)
    while True:
        candidate = os.path.normpath(os.path.join(folder, name))
        if candidate in known:
            return candidate
        if not folder:
            break
        folder = os.path.dirname(folder)
    for library in libraries:
        candidate = f'{library}/include/{name}'
        if candidate in known:
            return candidate
    return None


def check(root=ROOT):
    files = sources(root)
    known = set(files)
    libs = libraries(files)
    users = {f: set() for f in files if f.endswith(('.hpp', '.h'))}
    for path in files:
        with open(os.path.join(root, path), encoding='utf-8') as file:
            for name in INCLUDE.findall(file.read()):
                header = resolve(path, name, libs, known)
                if header in users:
                    users[header].add(path)
    faults = []
    for header, including in sorted(users.items()):
        home = owner(header, libs)
        outside = sorted(f for f in including if owner(f, libs) != home)
        if '/include/' in header and home in libs:
            if not outside:
                inside = ', '.join(sorted(including)) or 'nothing'
                faults.append(f'{header} is public, but only {home}/ includes it ({inside}): move it beside '
                              f'its sources')
        elif outside:
            faults.append(f'{header} is private to {home}/, but {", ".join(outside)} include it')
    return faults


def main():
    root = sys.argv[2] if sys.argv[1:2] == ['--root'] else ROOT
    faults = check(root)
    for fault in faults:
        print(f'checkheaders: {fault}', file=sys.stderr)
    if faults:
        return 1
    print('checkheaders: every public header is included by another folder, every private one by its own alone')
    return 0


if __name__ == '__main__':
    sys.exit(main())
