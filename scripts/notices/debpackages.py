"""What Debian's package database says of an installed file: its package, version and source, and
the package's copyright file."""

import os
import subprocess


def owner(path):
    """The installed package that holds path (following symbolic links), e.g. "mingw-w64-x86-64-dev"."""
    for candidate in (path, os.path.realpath(path)):
        found = subprocess.run(['dpkg-query', '-S', candidate], capture_output=True, text=True)
        if found.returncode == 0:
            return found.stdout.split(':', 1)[0].split(',')[0].strip()
    raise SystemExit(f'notices: no installed package holds {path}')


def describe(package):
    """(version, source package, source version) of an installed package."""
    out = subprocess.run(['dpkg-query', '-W', '-f=${Version}\t${source:Package}\t${source:Version}', package],
                         capture_output=True, text=True, check=True).stdout
    return tuple(out.split('\t'))


def copyright_text(package):
    path = f'/usr/share/doc/{package}/copyright'
    with open(path, encoding='utf-8') as file:
        return file.read()
