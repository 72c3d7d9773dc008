"""Karvelo's own license, as the repository's LICENSE file states it."""

import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def license_file():
    with open(os.path.join(ROOT, 'LICENSE'), encoding='utf-8') as file:
        return file.read()


def holder():
    """("2026", "Dravin") from the line "Copyright (c) 2026 Dravin"."""
    for line in license_file().splitlines():
        if line.startswith('Copyright (c) '):
            year, name = line[len('Copyright (c) '):].split(' ', 1)
            return year, name
    raise SystemExit('notices: LICENSE names no copyright holder')


def permission_text():
    """The license's terms without its title and copyright line."""
    lines = license_file().splitlines()
    start = next(i for i, line in enumerate(lines) if line.startswith('Permission is hereby granted'))
    return '\n'.join(lines[start:]).strip('\n')
