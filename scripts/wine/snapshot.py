#!/usr/bin/env python3
"""What a Wine prefix holds, and what changed in it: every file with its size and digest, and every
registry value of its .reg files.

  snapshot.py take PREFIX OUT.json         record the prefix
  snapshot.py compare BEFORE.json AFTER.json
      prints each file and registry value added, changed or removed outside Wine's own
      bookkeeping, and exits 1 when there is any

Wine's own bookkeeping, which a program does not cause and which is ignored: the time stamps of
the registry keys, the registry files themselves (their values are compared one by one), and the
keys and files that Wine rewrites whenever a program starts (BOOKKEEPING below).
"""

import hashlib
import json
import os
import re
import sys

REGISTRY_FILES = ('system.reg', 'user.reg', 'userdef.reg')
# Keys Wine writes itself whenever a program with a window starts, whatever the program (seen by
# starting Wine's own notepad in a fresh prefix): the hardware and devices its display and network
# drivers enumerate anew, its own settings, and the per-session environment.
BOOKKEEPING = [
    r'^\[Hardware\\\\',
    r'^\[System\\\\CurrentControlSet\\\\Control\\\\Class\\\\',
    r'^\[System\\\\CurrentControlSet\\\\Control\\\\Video\\\\',
    r'^\[System\\\\CurrentControlSet\\\\Enum\\\\',
    r'^\[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion\\\\NetworkCards',
    r'^\[System\\\\CurrentControlSet\\\\Control\\\\Session Manager\\\\Environment\]',
    r'^\[Volatile Environment\]',
    r'^\[Software\\\\Wine\\\\',
]


def files(prefix):
    result = {}
    for folder, _, names in os.walk(prefix):
        for name in names:
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, prefix)
            if relative in REGISTRY_FILES or os.path.islink(path) or not os.path.isfile(path):
                continue
            digest = hashlib.sha1()
            with open(path, 'rb') as file:
                for block in iter(lambda: file.read(1 << 20), b''):
                    digest.update(block)
            result[relative] = f'{os.path.getsize(path)} {digest.hexdigest()}'
    return result


def registry(prefix):
    """'file [key] value-line' for every value, without the keys' time stamps and #time lines."""
    values = set()
    for name in REGISTRY_FILES:
        path = os.path.join(prefix, name)
        if not os.path.exists(path):
            continue
        key = None
        with open(path, encoding='utf-8', errors='replace') as file:
            for line in file:
                line = line.rstrip('\n')
                if line.startswith('['):
                    key = re.sub(r'\]\s+\d+$', ']', line)
                    values.add(f'{name} {key}')
                elif line.startswith('#') or not line.strip() or key is None:
                    continue
                else:
                    values.add(f'{name} {key} {line}')
    return sorted(values)


def wine_own(entry):
    key = entry.split(' ', 1)[1]
    return any(re.search(pattern, key) for pattern in BOOKKEEPING)


def compare(before, after):
    changes = []
    for path in sorted(set(before['files']) | set(after['files'])):
        old, new = before['files'].get(path), after['files'].get(path)
        if old != new:
            changes.append(('added' if old is None else 'removed' if new is None else 'changed') + f' file {path}')
    old_values, new_values = set(before['registry']), set(after['registry'])
    changes += [f'added registry {v}' for v in sorted(new_values - old_values) if not wine_own(v)]
    changes += [f'removed registry {v}' for v in sorted(old_values - new_values) if not wine_own(v)]
    return changes


def main():
    if len(sys.argv) == 4 and sys.argv[1] == 'take':
        with open(sys.argv[3], 'w', encoding='utf-8') as out:
            json.dump({'files': files(sys.argv[2]), 'registry': registry(sys.argv[2])}, out)
        return 0
    if len(sys.argv) == 4 and sys.argv[1] == 'compare':
        with open(sys.argv[2], encoding='utf-8') as b, open(sys.argv[3], encoding='utf-8') as a:
            changes = compare(json.load(b), json.load(a))
        for change in changes:
            print(change)
        return 1 if changes else 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == '__main__':
    sys.exit(main())
