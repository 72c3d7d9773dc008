"""Which source files went into which object of a Ninja build: the build statements of its
build.ninja (what each output is made from) and the dependencies `ninja -t deps` printed (the
headers each object was compiled with)."""

import lzma
import os
import re


def _statements(text):
    """(outputs, inputs) of each build statement; inputs are the explicit and implicit ones, not
    the order-only ones (those say when, not what)."""
    text = text.replace('$\n', '')
    for line in text.splitlines():
        if not line.startswith('build '):
            continue
        words = re.findall(r'(?:\$.|[^\s$])+', line[len('build '):])
        words = [re.sub(r'\$(.)', r'\1', word) for word in words]
        colon = next(i for i, word in enumerate(words) if word.endswith(':'))
        outputs = [w for w in words[:colon] + [words[colon][:-1]] if w and w != '|']
        rest = words[colon + 1:]
        rule, inputs = rest[0], []
        for word in rest[1:]:
            if word == '||':
                break
            if word != '|':
                inputs.append(word)
        yield rule, outputs, inputs


class Records:
    """The records of one build, its folder being `build` (paths in them are relative to it or
    absolute)."""

    def __init__(self, build_ninja_xz, deps_xz, build):
        self.build = build
        self.made_from = {}    # output -> inputs
        self.archives = {}     # archive file name -> {member name: object}
        with lzma.open(build_ninja_xz, 'rt', encoding='utf-8') as file:
            for rule, outputs, inputs in _statements(file.read()):
                for output in outputs:
                    self.made_from[self._absolute(output)] = [self._absolute(i) for i in inputs]
                if 'STATIC_LIBRARY' in rule:
                    members = {os.path.basename(i): self._absolute(i) for i in inputs if i.endswith('.obj')}
                    for output in outputs:
                        self.archives[os.path.basename(output)] = members
        self.headers = {}      # object -> headers and sources it was compiled from
        with lzma.open(deps_xz, 'rt', encoding='utf-8') as file:
            current = None
            for line in file:
                if line.startswith('    ') and current is not None:
                    self.headers[current].append(line.strip())
                elif line.strip():
                    current = self._absolute(line.split(':', 1)[0])
                    self.headers[current] = []

    def _absolute(self, path):
        return os.path.normpath(path if os.path.isabs(path) else os.path.join(self.build, path))

    def object_of_member(self, archive, member):
        return self.archives.get(os.path.basename(archive), {}).get(member)

    def object_by_suffix(self, suffix):
        """The object whose path ends with suffix, for the object libraries Qt installs."""
        matches = [path for path in self.headers if path.endswith('/' + suffix)]
        return matches[0] if len(matches) == 1 else None

    def files_of(self, obj):
        """Every file that went into obj: what its build statement names, and what those were made
        from in turn, and the headers it was compiled with."""
        seen, pending = set(), [obj]
        while pending:
            path = pending.pop()
            if path in seen:
                continue
            seen.add(path)
            pending += self.made_from.get(path, [])
            pending += self.headers.get(path, [])
        return seen
