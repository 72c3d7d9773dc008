"""What a GNU ld map says a program was linked from: the archive members the linker took, and
the object files it loaded directly."""

import re

MEMBER = re.compile(r'^(\S+\.a)\(([^)]+)\)')
LOAD = re.compile(r'^LOAD (\S+\.(?:o|obj))$')


def read(path):
    """(members, objects): {(archive path, member name)} and {object path}."""
    members, objects = set(), set()
    with open(path, encoding='utf-8', errors='replace') as file:
        for line in file:
            line = line.rstrip('\n')
            found = MEMBER.match(line)
            if found:
                members.add((found.group(1), found.group(2)))
                continue
            found = LOAD.match(line)
            if found:
                objects.add(found.group(1))
    if not members and not objects:
        raise SystemExit(f'notices: {path} names no archive member and no object: not a linker map?')
    return members, objects
