"""What Pellumor.exe is made of besides Karvelo's own code and Qt: each archive member and object
file that the linker's map names, attributed to a component (a library, or third-party code inside
one) with its license. An archive is known by the Debian package that installed it and its name;
a few members of libstdc++ hold third-party code under terms of its own. Anything not attributed
here stops the notices with its name: a new library must be added to this table, with its license,
before it can ship."""

import fnmatch
import os

import debpackages
import licenses


class Component:
    def __init__(self, key, name, license, where):
        self.key, self.name, self.license, self.where = key, name, license, where


GCC_RUNTIME = 'GPL-3.0-or-later WITH GCC-exception-3.1'
COMPONENTS = {c.key: c for c in [
    Component('libstdc++', 'libstdc++, the GNU C++ run-time library', GCC_RUNTIME, 'gcc'),
    Component('libgcc', 'libgcc, the GCC low-level run-time library', GCC_RUNTIME, 'gcc'),
    Component('fast_float', 'fast_float (in libstdc++: std::from_chars for floating point)', 'MIT OR Apache-2.0',
              'gcc-source'),
    Component('ryu', 'Ryu (in libstdc++: std::to_chars for floating point)', 'Apache-2.0 OR BSL-1.0',
              'gcc-source'),
    Component('demangler', 'The C++ demangler of libiberty (in libstdc++: __cxa_demangle)',
              'GPL-2.0-or-later WITH libiberty-link-exception', 'gcc-source'),
    Component('mingw-w64-crt', 'The mingw-w64 C run-time and Windows import libraries', 'ZPL-2.1', 'mingw'),
    Component('winpthreads', 'winpthreads, the POSIX threads of mingw-w64', 'MIT', 'mingw'),
]}

# (Debian package, archive or object file name pattern) -> component, first match wins.
ARCHIVES = [
    ('g++-mingw-w64-x86-64-posix', 'libstdc++.a', 'libstdc++'),
    ('g++-mingw-w64-x86-64-posix', 'libsupc++.a', 'libstdc++'),
    ('gcc-mingw-w64-x86-64-posix', 'libgcc.a', 'libgcc'),
    ('gcc-mingw-w64-x86-64-posix', 'libgcc_eh.a', 'libgcc'),
    ('gcc-mingw-w64-x86-64-posix', 'crtbegin.o', 'libgcc'),
    ('gcc-mingw-w64-x86-64-posix', 'crtend.o', 'libgcc'),
    ('mingw-w64-x86-64-dev', 'libpthread.a', 'winpthreads'),
    ('mingw-w64-x86-64-dev', 'libwinpthread.a', 'winpthreads'),
    ('mingw-w64-x86-64-dev', '*.a', 'mingw-w64-crt'),
    ('mingw-w64-x86-64-dev', '*.o', 'mingw-w64-crt'),
]

# (archive name, member) -> the component the member holds besides its archive's.
MEMBERS = {
    ('libstdc++.a', 'floating_from_chars.o'): 'fast_float',
    ('libstdc++.a', 'floating_to_chars.o'): 'ryu',
    ('libstdc++.a', 'cp-demangle.o'): 'demangler',
}

# Where the gcc-source components' notices are, in GCC's source.
GCC_NOTICES = {
    'fast_float': 'libstdc++-v3/src/c++17/fast_float/fast_float.h',
    'ryu': 'libstdc++-v3/src/c++17/ryu/d2s.c',
    'demangler': 'libiberty/cp-demangle.c',
}


class Unattributed(SystemExit):
    pass


def attribute(pieces, owners=debpackages.owners):
    """{component key: {package: sorted file names}} for pieces, each (path, member or None), of
    libraries outside Qt and Karvelo. owners(paths) gives the Debian package holding each file."""
    found = {}
    unknown = []
    package_of = owners(sorted({path for path, _ in pieces}))
    for path, member in sorted(pieces, key=lambda p: (p[0], p[1] or '')):
        name = os.path.basename(path)
        package = package_of[path]
        keys = [k for p, pattern, k in ARCHIVES if p == package and fnmatch.fnmatchcase(name, pattern)][:1]
        if not keys:
            unknown.append(f'{path}({member})' if member else path)
            continue
        if member and (name, member) in MEMBERS:
            keys.append(MEMBERS[(name, member)])
        for key in keys:
            found.setdefault(key, {}).setdefault(package, set()).add(name)
    if unknown:
        raise Unattributed('notices: no component is known for ' + ', '.join(unknown[:5]) +
                           ' (add it to scripts/notices/components.py with its license)')
    for key in found:
        licenses.check(COMPONENTS[key].name, COMPONENTS[key].license)
    return {k: {p: sorted(n) for p, n in packages.items()} for k, packages in found.items()}
