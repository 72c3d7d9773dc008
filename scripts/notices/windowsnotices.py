"""THIRD-PARTY-NOTICES.txt of the Windows zip: what Pellumor.exe holds besides Karvelo's own code,
each with its license texts and notices, found from the linker's map of Pellumor.exe:

- Qt: the archives of the Qt for Windows the map names, traced through Qt's build records to the
  source files they were compiled from; every qt_attribution.json entry covering one of those
  files is a piece of third-party code inside Qt.
- every other archive member and start-up object (the GCC and mingw-w64 run-times): the component
  components.py attributes it to, with the copyright file of its Debian package, and for the
  third-party code inside libstdc++ the notices in GCC's own source.

Every license is checked against licenses.py; anything that cannot be attributed, or whose license
is not allowed, stops the notices with its name.
"""

import glob
import hashlib
import os
import re
import textwrap

import components
import debpackages
import dep5
import gccsource
import licenses
import linkmap
import ninjarecords
import qtsource

# Entries of qt_attribution.json that name neither files nor a folder of their own, and so
# would cover every file of the folder they sit in: the files they really cover.
SCOPES = {'qeventdispatcher_cf': ['qeventdispatcher_cf.mm', 'qeventdispatcher_cf_p.h']}
RULE = '=' * 78
APACHE = '/usr/share/common-licenses/Apache-2.0'


def wrap(text, indent=''):
    """Each line of text filled to 78 columns; paths and names are never broken."""
    return '\n'.join(textwrap.fill(p, width=78, subsequent_indent=indent, break_on_hyphens=False,
                                    break_long_words=False) if p.strip() else '' for p in text.split('\n'))


class QtBuild:
    """The Qt for Windows of scripts/windows-qt.sh: its prefix, what it was built from, its records."""

    def __init__(self, prefix):
        self.prefix = os.path.realpath(prefix)
        source = os.path.join(self.prefix, 'source')
        if not os.path.isfile(os.path.join(source, 'build-folder')):
            raise SystemExit(f'notices: {self.prefix} has no build records, so what Pellumor.exe takes from it '
                             'cannot be attributed; build that Qt with scripts/windows-qt.sh --source')
        with open(os.path.join(source, 'origin'), encoding='utf-8') as file:
            self.origin = file.read().split()
        self.files = sorted(glob.glob(os.path.join(source, '*')))
        self.patches = sorted(glob.glob(os.path.join(source, 'patches', '*.patch')))
        if self.origin[0] == 'debian':
            self.dsc = next(f for f in self.files if f.endswith('.dsc'))
            self.version = self.origin[2]
            self.metadata = next(f for f in self.files if '.orig.tar.' in f)
        else:
            self.version = None
            kept = [f for f in self.files if os.path.basename(f) == 'license-files.tar.xz' or
                    os.path.basename(f) == self.origin[2]]
            self.metadata = kept[0]
        with open(os.path.join(source, 'build-folder'), encoding='utf-8') as file:
            build = file.read().strip()
        with open(os.path.join(source, 'source-folder'), encoding='utf-8') as file:
            self.source_folder = file.read().strip()
        self.records = ninjarecords.Records(os.path.join(source, 'build.ninja.xz'),
                                            os.path.join(source, 'deps.txt.xz'), build)

    def holds(self, path):
        return os.path.realpath(path).startswith(self.prefix + os.sep)

    def object_of(self, path, member=None):
        """The build's object for an archive member or for an object file Qt installed."""
        if member is not None:
            return self.records.object_of_member(path, member)
        relative = os.path.relpath(os.path.realpath(path), self.prefix)
        found = re.search(r'(?:^|/)objects-[^/]+/([^/]+)/(.+)$', relative)
        return self.records.object_by_suffix(f'CMakeFiles/{found.group(1)}.dir/{found.group(2)}') if found else None

    def upstream(self):
        # Qt 6.4 writes the version into Qt6ConfigVersionImpl.cmake, which Qt6ConfigVersion.cmake includes.
        folder = os.path.join(self.prefix, 'lib', 'cmake', 'Qt6')
        for name in ('Qt6ConfigVersionImpl.cmake', 'Qt6ConfigVersion.cmake'):
            path = os.path.join(folder, name)
            if os.path.exists(path):
                with open(path, encoding='utf-8') as file:
                    found = re.search(r'set\(PACKAGE_VERSION "([^"]+)"\)', file.read())
                if found:
                    return found.group(1)
        raise SystemExit(f'notices: no version of Qt in {folder}')


def source_relative(path, folder):
    """A path below the qtbase source folder, relative to it; None for any other file."""
    return os.path.relpath(path, folder) if path.startswith(folder + os.sep) else None


def qt_parts(qt, members, objects):
    """(archives, sources): the Qt archives the program took members of, and every Qt source
    file (relative to the source folder) that went into what it took."""
    archives, sources, unknown = set(), set(), []
    pieces = [(a, m) for a, m in members if qt.holds(a)] + [(o, None) for o in objects if qt.holds(o)]
    for path, member in pieces:
        obj = qt.object_of(path, member)
        if obj is None:
            unknown.append(f'{path}({member})' if member else path)
            continue
        if member is not None:
            archives.add(os.path.relpath(os.path.realpath(path), qt.prefix))
        sources |= {r for r in (source_relative(f, qt.source_folder) for f in qt.records.files_of(obj)) if r}
    if unknown:
        raise components.Unattributed('notices: no build record of ' + ', '.join(sorted(unknown)[:5]))
    return sorted(archives), sources


def covering(attributions, sources):
    chosen = []
    for attribution in attributions:
        scope = SCOPES.get(attribution.get('Id'))
        if scope:
            attribution.files = [f'{attribution.folder}/{name}' for name in scope]
        if any(attribution.covers(s) for s in sources):
            licenses.check(attribution.get('Name'), attribution.get('LicenseId') or attribution.get('License'))
            chosen.append(attribution)
    return chosen


def others(members, objects, qt):
    """The pieces outside Qt and Karvelo: (path, member or None), absolute paths only (Karvelo's own
    libraries and objects are in its build folder, named relatively)."""
    pieces = {(a, m) for a, m in members if not qt.holds(a) and os.path.isabs(a)}
    pieces |= {(o, None) for o in objects if not qt.holds(o) and os.path.isabs(o)}
    return pieces


def section(title, body):
    return f'{RULE}\n{title}\n{RULE}\n\n{body.strip()}\n'


def sha256(path):
    with open(path, 'rb') as file:
        return hashlib.sha256(file.read()).hexdigest()


def patches_text(qt):
    """The patches the Qt was built with, each named with the first line of its description."""
    if not qt.patches:
        return ''
    lines = []
    for path in qt.patches:
        with open(path, encoding='utf-8') as file:
            description = next((l.split(':', 1)[1].strip() for l in file if l.startswith('Description:')), '')
        lines.append(f'  {os.path.basename(path)}\n    {description}')
    return '\n\n' + wrap("Before it was built, Karvelo's patches in scripts/qt-patches/ of its source were applied, "
                         "each of which says what it changes and why:") + '\n\n' + '\n'.join(lines)


def debian_source_text(qt):
    """The exact Debian source package: its files with their SHA-256 sums, and where to get them."""
    with open(qt.dsc, encoding='utf-8') as file:
        dsc = file.read()
    listed = re.search(r'^Checksums-Sha256:\n((?: .+\n)+)', dsc, re.MULTILINE).group(1)
    files = [(os.path.basename(qt.dsc), sha256(qt.dsc))]
    files += [(name, digest) for digest, _, name in (line.split() for line in listed.splitlines())]
    table = '\n'.join(f'  {name}\n    SHA-256 {digest}' for name, digest in files)
    return f'''\
{wrap(f"This Qt was built from Debian's source package qt6-base {qt.version}, with the options written in scripts/windows-qt.sh of Karvelo's source. Its files:")}

{table}{patches_text(qt)}

{wrap(f"Debian keeps every version of its source packages: these files can be had at any time from https://snapshot.debian.org/package/qt6-base/{qt.version}/ and, while the release that carries this version is supported, with `apt-get source qt6-base={qt.version}` on Debian 12 (bookworm).")}'''


def user_source_text(qt):
    if len(qt.origin) == 4 and os.path.basename(qt.metadata) == qt.origin[3]:
        what = f'the tarball {qt.origin[3]} (SHA-256 {qt.origin[1]})'
    else:
        what = f'the folder {" ".join(qt.origin[2:])} ({qt.origin[1]})'
    return wrap(f"This Qt was built by scripts/windows-qt.sh from a Qt source of the builder's own choosing, {what}, "
                "not from Debian's source package. Whoever hands this Pellumor.exe on must offer that source "
                "with it, as the LGPL-3.0 asks.") + patches_text(qt)


def qt_section(qt, archives, arguments):
    listed = '\n'.join(f'  {a}' for a in archives)
    origin = debian_source_text(qt) if qt.version else user_source_text(qt)
    return section(f'1. Qt {qt.upstream()}', f'''\
Pellumor.exe is linked statically with these libraries of Qt {qt.upstream()} (qtbase):

{listed}

Copyright (C) The Qt Company Ltd. and other contributors.

{wrap("Qt is used under the GNU Lesser General Public License version 3 (LGPL-3.0-only), whose text is in section 5 below, with the GNU General Public License version 3 (GPL-3.0) that it builds on. The third-party code inside these libraries is listed in section 2.")}

{origin}

{wrap(f"Relinking with a Qt of your own (LGPL-3.0, section 4(d)(0)): Karvelo's complete source, of the same commit as this Pellumor.exe, is {arguments.source_archive} in this folder. 重新链接说明.txt says, in Chinese, how to build Pellumor.exe from it against a modified Qt: in short, on Debian 12, `bash scripts/windows-qt.sh --source YOUR-QT` builds that Qt and `KARVELO_QT=ITS-PREFIX bash scripts/windows-zip.sh` links Pellumor.exe with it.")}
''')


def attribution_section(chosen, texts):
    parts = []
    for a in sorted(chosen, key=lambda a: a.get('Name').lower()):
        head = f"{a.get('Name')} {a.get('Version')}".strip()
        lines = [head, '-' * len(head)]
        for label, name in (('Where', 'QtUsage'), ('Home page', 'Homepage'), ('License', 'License'),
                            ('SPDX', 'LicenseId')):
            if a.get(name):
                lines.append(wrap(f'{label}: {a.get(name)}'))
        lines.append(f'Source folder in qtbase: {a.folder}')
        if a.get('Copyright'):
            lines += ['', a.get('Copyright').strip()]
        for name in a.license_files:
            path = os.path.normpath(os.path.join(a.folder, name))
            lines += ['', f'--- {path} ---', texts[path].strip()]
        parts.append('\n'.join(lines))
    return section('2. Third-party code inside Qt', 'Compiled into the Qt libraries above, as their '
                   'qt_attribution.json files name it:\n\n' + '\n\n\n'.join(parts))


def used_from(found, keys):
    """Lines naming the Debian packages and archives that the components keys came from."""
    packages = {}
    for key in keys:
        for package, names in found.get(key, {}).items():
            packages.setdefault(package, set()).update(names)
    return '\n'.join(wrap(f'  {p} {debpackages.describe(p)[0]}: {", ".join(sorted(n))}', '    ')
                     for p, n in sorted(packages.items()))


def gcc_section(found, gcc_notices):
    keys = [k for k in ('libstdc++', 'libgcc') if k in found]
    if not keys:
        return ''
    package = next(iter(found[keys[0]]))
    text = debpackages.copyright_text(package)
    start = text.index('The following runtime libraries are licensed')
    listing = text[start:text.index('\n\n', start)]
    exception_start = text.index('GCC RUNTIME LIBRARY EXCEPTION')
    end_marker = 'requirements of the license of GCC.'
    exception = text[exception_start:text.index(end_marker, exception_start) + len(end_marker)]
    inside = []
    for key in ('fast_float', 'ryu', 'demangler'):
        if key in found:
            component = components.COMPONENTS[key]
            inside.append(f'{component.name}\n{"-" * len(component.name)}\nSPDX: {component.license}'
                          f'{elected(key)}\nFrom GCC\'s source, {components.GCC_NOTICES[key]}:\n\n'
                          f'{gcc_notices[components.GCC_NOTICES[key]]}')
    return section('3. The GCC run-time libraries', f'''\
{', '.join(components.COMPONENTS[k].name for k in keys)}; from the Debian packages

{used_from(found, keys)}

{wrap(f"as the copyright file of GCC's Debian packages states (/usr/share/doc/{package}/copyright):")}

{listing}

The GNU General Public License version 3 is in section 5.

{exception}

{wrap("Third-party code inside libstdc++, each under terms of its own, as its notice in GCC's source states:")}

''' + '\n\n\n'.join(inside))


def elected(key):
    return {'fast_float': '; used under the MIT License, whose text is in the notice',
            'ryu': '; used under the Apache License 2.0, whose text is in section 5',
            'demangler': ''}[key]


def mingw_section(found):
    keys = [k for k in ('mingw-w64-crt', 'winpthreads') if k in found]
    if not keys:
        return ''
    package = next(iter(found[keys[0]]))
    parsed = dep5.paragraphs(debpackages.copyright_text(package))
    # The C run-time and winpthreads; not the profiler (never linked without -pg) nor the tests.
    wanted = ('mingw-w64-crt/', 'mingw-w64-libraries/winpthreads/')
    unwanted = ('mingw-w64-crt/profile/', 'mingw-w64-libraries/winpthreads/tests_pthread/')
    chosen = [f for f in dep5.files_paragraphs(parsed)
              if any(p == '*' or (p.startswith(wanted) and not p.startswith(unwanted)) for p in f['Files'].split())]
    for paragraph in chosen:
        licenses.check(f'mingw-w64 {paragraph["Files"].split()[0]}', paragraph['License'].split('\n')[0])
    names = {f['License'].split('\n')[0] for f in chosen}
    standalone = dep5.license_texts(parsed)
    named = sorted({part for n in names for part in re.split(r'\s+and\s+', n)} & set(standalone))
    body = '\n\n'.join(dep5.paragraph(*f.items()) for f in chosen)
    body += '\n\n' + '\n\n'.join(dep5.paragraph(('License', f'{n}\n{standalone[n]}')) for n in named)
    return section('4. The mingw-w64 run-time (C run-time, import libraries and winpthreads)', f'''\
{', '.join(components.COMPONENTS[k].name for k in keys)}; from the Debian packages

{used_from(found, keys)}

{wrap(f"the parts of their copyright file (/usr/share/doc/{package}/copyright) that cover the C run-time and winpthreads:")}

{body}
''')


def license_texts_section(texts, found):
    body = []
    for name in ('LICENSES/LGPL-3.0-only.txt', 'LICENSES/GPL-3.0-only.txt'):
        body += [f'--- {os.path.basename(name)[:-4]} ---', texts[name].strip(), '']
    if 'ryu' in found:
        with open(APACHE, encoding='utf-8') as file:
            body += ['--- Apache-2.0 ---', file.read().strip(), '']
    return section('5. License texts', '\n'.join(body))


def write(arguments, commit):
    qt = QtBuild(arguments.qt)
    members, objects = linkmap.read(arguments.map)
    found = components.attribute(others(members, objects, qt))
    archives, sources = qt_parts(qt, members, objects)
    # Kept in the build folder, beside the map, for the next build with the same sources.
    folder = os.path.dirname(os.path.abspath(arguments.map))
    attributions, texts = qtsource.read(qt.metadata, os.path.join(folder, 'qt-license-metadata.json'))
    licenses.check('Qt', 'LGPL-3.0-only')
    chosen = covering(attributions, sources)
    gcc_notices = {}
    wanted = [components.GCC_NOTICES[k] for k in components.GCC_NOTICES if k in found]
    if wanted:
        tarball, _ = gccsource.source_tarball(next(iter(found['libstdc++'])))
        gcc_notices = gccsource.notices(tarball, wanted, os.path.join(folder, 'gcc-license-notices.json'))
    inside = ', '.join(sorted({a.get('Name') for a in chosen}, key=str.lower))
    head = f'''\
Karvelo {arguments.version} for Windows: third-party notices
Karvelo {arguments.version} Windows 版：第三方组件的许可证和声明

{wrap(f"Pellumor.exe holds Karvelo's own code, under the MIT License (LICENSE.txt), and the components below, linked in statically. This file was made from the license metadata of their sources when Pellumor.exe was built (Karvelo commit {commit}): the linker's map of Pellumor.exe, Qt's build records and qt_attribution.json files, the copyright files of the Debian packages that hold the other libraries, and the notices in GCC's source.")}

Contents
  1. Qt
{wrap('  2. Third-party code inside Qt: ' + inside, '     ')}
{wrap('  3. The GCC run-time libraries: ' + ', '.join(k for k in ('libstdc++', 'libgcc', 'fast_float', 'ryu', 'demangler') if k in found).replace('ryu', 'Ryu').replace('demangler', 'the libiberty demangler'), '     ')}
  4. The mingw-w64 run-time: the C run-time, import libraries, winpthreads
  5. License texts: LGPL-3.0, GPL-3.0{', Apache-2.0' if 'ryu' in found else ''}
'''
    sections = [head, qt_section(qt, archives, arguments), attribution_section(chosen, texts),
                gcc_section(found, gcc_notices), mingw_section(found), license_texts_section(texts, found)]
    return '\n\n'.join(s for s in sections if s)
