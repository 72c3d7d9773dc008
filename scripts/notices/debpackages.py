"""What Debian's package database says of an installed file: its package, version and source, and
the package's copyright file."""

import os
import subprocess


def owners(paths):
    """{path: the installed package that holds it (following symbolic links)}, e.g.
    "mingw-w64-x86-64-dev", for every path: one query for them all, as each query reads the whole
    package database."""
    candidates = {path: (path, os.path.realpath(path)) for path in paths}
    asked = sorted({c for pair in candidates.values() for c in pair})
    # dpkg-query fails when any path is held by no package; the others are answered all the same.
    out = subprocess.run(['dpkg-query', '-S', *asked], capture_output=True, text=True).stdout if asked else ''
    held = {}
    for line in out.splitlines():
        packages, _, file = line.partition(': ')
        held[file.strip()] = packages.split(',')[0].strip()
    found = {}
    for path, pair in candidates.items():
        package = next((held[c] for c in pair if c in held), None)
        if package is None:
            raise SystemExit(f'notices: no installed package holds {path}')
        found[path] = package
    return found


def describe(package):
    """(version, source package, source version) of an installed package."""
    out = subprocess.run(['dpkg-query', '-W', '-f=${Version}\t${source:Package}\t${source:Version}', package],
                         capture_output=True, text=True, check=True).stdout
    return tuple(out.split('\t'))


def copyright_text(package):
    path = f'/usr/share/doc/{package}/copyright'
    with open(path, encoding='utf-8') as file:
        return file.read()
