"""THIRD-PARTY-NOTICES.txt of the Windows zip: what Pellumor.exe holds besides Karvelo's own code,
each with its license texts and notices, found from the linker's map of Pellumor.exe:

- Qt: the archives of the Qt for Windows the map names, traced through Qt's build records to the
  source files they were compiled from; every qt_attribution.json entry covering one of those
  files is a piece of third-party code inside Qt.
- every other archive (the GCC and mingw-w64 run-times): the Debian package that holds it, and
  that package's copyright file.
- the Qt translation compiled in as a resource: its Debian package's copyright file.
"""

import glob
import os
import re
import subprocess
import textwrap

import debiancopyright
import debpackages
import dep5
import linkmap
import ninjarecords
import qtsource

# Entries of qt_attribution.json that name neither files nor a folder of their own, and so
# would cover every file of the folder they sit in: the files they really cover.
SCOPES = {'qeventdispatcher_cf': ['qeventdispatcher_cf.mm', 'qeventdispatcher_cf_p.h']}
RULE = '=' * 78


def wrap(text, indent=''):
    """Each line of text filled to 78 columns; paths and names are never broken."""
    return '\n'.join(textwrap.fill(p, width=78, subsequent_indent=indent, break_on_hyphens=False,
                                    break_long_words=False) if p.strip() else '' for p in text.split('\n'))


class QtBuild:
    """The Qt for Windows of scripts/windows-qt.sh: its prefix, its source package, its records."""

    def __init__(self, prefix):
        self.prefix = os.path.realpath(prefix)
        source = os.path.join(self.prefix, 'source')
        self.package_files = sorted(os.path.basename(f) for f in glob.glob(os.path.join(source, 'qt6-base_*')))
        dsc = next((f for f in self.package_files if f.endswith('.dsc')), None)
        orig = next((f for f in self.package_files if '.orig.tar.' in f), None)
        if not dsc or not orig:
            raise SystemExit(f'notices: {source} holds no qt6-base source package')
        self.version = dsc[len('qt6-base_'):-len('.dsc')]
        self.orig = os.path.join(source, orig)
        with open(os.path.join(source, 'build-folder'), encoding='utf-8') as file:
            build = file.read().strip()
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


def source_relative(path):
    """A path below the qt6-base source folder, relative to it; None for any other file."""
    found = re.search(r'/qt6-base-[^/]+/(.+)$', path)
    return found.group(1) if found else None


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
        sources |= {r for r in map(source_relative, qt.records.files_of(obj)) if r}
    if unknown:
        raise SystemExit('notices: no build record of ' + ', '.join(sorted(unknown)[:5]))
    return sorted(archives), sources


def covering(attributions, sources):
    chosen = []
    for attribution in attributions:
        scope = SCOPES.get(attribution.get('Id'))
        if scope:
            attribution.files = [f'{attribution.folder}/{name}' for name in scope]
        if any(attribution.covers(s) for s in sources):
            chosen.append(attribution)
    return chosen


def other_packages(members, qt):
    """{Debian package: sorted archive names} for the archives outside Qt."""
    packages = {}
    for archive in sorted({a for a, _ in members if not qt.holds(a)}):
        if not os.path.isabs(archive):
            continue  # Karvelo's own libraries, in its build folder
        packages.setdefault(debpackages.owner(archive), set()).add(os.path.basename(archive))
    return {p: sorted(a) for p, a in packages.items()}


def section(title, body):
    return f'{RULE}\n{title}\n{RULE}\n\n{body.strip()}\n'


def qt_section(qt, archives, arguments):
    _, _, upstream = qt.version.partition(':')
    upstream = (upstream or qt.version).split('+')[0].split('-')[0]
    listed = '\n'.join(f'  {a}' for a in archives)
    files = ', '.join(qt.package_files)
    return section(f'1. Qt {upstream}', f'''\
Pellumor.exe is linked statically with these libraries of Qt {upstream} (qtbase):

{listed}

Copyright (C) The Qt Company Ltd. and other contributors.

{wrap(f"Qt is used under the GNU Lesser General Public License version 3 (LGPL-3.0-only), whose text is in section 6 below, with the GNU General Public License version 3 (GPL-3.0) that it builds on. The third-party code inside these libraries is listed in section 2.")}

{wrap(f"The exact source of this Qt is the Debian source package qt6-base {qt.version} ({files}), handed out beside Karvelo-{arguments.version}-win64.zip and kept by Debian at https://snapshot.debian.org/package/qt6-base/{qt.version}/. scripts/windows-qt.sh in Karvelo's source builds it, unchanged, with the options written in that script.")}

{wrap(f"Using a Qt of your own: Karvelo's complete source, of the same commit as this Pellumor.exe, is {arguments.source_archive}, handed out beside the zip. To link Pellumor.exe against a modified Qt, build that Qt (for example by scripts/windows-qt.sh after changing its source) and run scripts/windows-zip.sh with KARVELO_QT set to its prefix.")}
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


def translation_section(translation):
    files, texts = debiancopyright.translation_paragraphs(translation)
    body = files + '\n\n' + '\n\n'.join(f'License: {n}\n{t}' for n, t in texts.items())
    return section("3. Qt's Chinese translation", wrap(
        "The buttons and menus that Qt itself draws (确定, 复制 and the like) are in Chinese from "
        "Qt's translation, compiled into Pellumor.exe as a resource and read by it, as its Debian "
        "package's copyright file describes it (the GPL-3.0 text is in section 6):") + '\n\n' + body)


def gcc_section(packages):
    names = [p for p in packages if p.startswith(('g++-mingw', 'gcc-mingw'))]
    if not names:
        return ''
    text = debpackages.copyright_text(names[0])
    start = text.index('The following runtime libraries are licensed')
    listing = text[start:text.index('\n\n', start)]
    exception_start = text.index('GCC RUNTIME LIBRARY EXCEPTION')
    end_marker = 'requirements of the license of GCC.'
    exception = text[exception_start:text.index(end_marker, exception_start) + len(end_marker)]
    used = '\n'.join(wrap(f'  {p} {debpackages.describe(p)[0]}: {", ".join(packages[p])}', '    ') for p in names)
    return section('4. The GCC run-time libraries', f'''\
From the Debian packages

{used}

{wrap(f"as the copyright file of GCC's Debian packages states (/usr/share/doc/{names[0]}/copyright):")}

{listing}

The GNU General Public License version 3 is in section 6.

{exception}
''')


def mingw_section(packages):
    names = [p for p in packages if p.startswith('mingw-w64')]
    if not names:
        return ''
    parsed = dep5.paragraphs(debpackages.copyright_text(names[0]))
    chosen = [f for f in dep5.files_paragraphs(parsed)
              if any(p == '*' or p.startswith(('mingw-w64-crt/', 'mingw-w64-libraries/')) for p in f['Files'].split())]
    licenses = {f['License'].split('\n')[0] for f in chosen}
    standalone = {n: t for n, t in dep5.license_texts(parsed).items() if n in licenses}
    used = '\n'.join(wrap(f'  {p} {debpackages.describe(p)[0]}: {", ".join(packages[p])}', '    ') for p in names)
    body = '\n\n'.join(dep5.paragraph(*f.items()) for f in chosen)
    body += '\n\n' + '\n\n'.join(dep5.paragraph(('License', f'{n}\n{t}')) for n, t in standalone.items())
    return section('5. The mingw-w64 run-time (C run-time and winpthreads)', f'''\
From the Debian packages

{used}

{wrap(f"the parts of their copyright file (/usr/share/doc/{names[0]}/copyright) that cover the C run-time and the libraries (winpthreads among them):")}

{body}
''')


def license_texts_section(texts):
    body = []
    for name in ('LICENSES/LGPL-3.0-only.txt', 'LICENSES/GPL-3.0-only.txt'):
        body += [f'--- {os.path.basename(name)[:-4]} ---', texts[name].strip(), '']
    return section('6. License texts', '\n'.join(body))


def write(arguments):
    qt = QtBuild(arguments.qt)
    members, objects = linkmap.read(arguments.map)
    archives, sources = qt_parts(qt, members, objects)
    # Kept in the build folder, beside the map, for the next build of the same Qt.
    cache = os.path.join(os.path.dirname(os.path.abspath(arguments.map)), 'qt-license-metadata.json')
    attributions, texts = qtsource.read(qt.orig, cache)
    chosen = covering(attributions, sources)
    packages = other_packages(members, qt)
    commit = subprocess.run(['git', '-C', os.path.dirname(os.path.abspath(__file__)), 'describe', '--always',
                             '--dirty', '--abbrev=12'], capture_output=True, text=True).stdout.strip()
    head = f'''\
Karvelo {arguments.version} for Windows: third-party notices
Karvelo {arguments.version} Windows 版：第三方组件的许可证和声明

{wrap(f"Pellumor.exe holds Karvelo's own code, under the MIT License (LICENSE.txt), and the components below, linked in statically. This file was made from the license metadata of their sources when Pellumor.exe was built (Karvelo commit {commit or 'unknown'}): the linker's map of Pellumor.exe, Qt's build records and qt_attribution.json files, and the copyright files of the Debian packages that hold the other libraries.")}

Contents
  1. Qt
{wrap('  2. Third-party code inside Qt: ' + ', '.join(sorted({a.get('Name') for a in chosen}, key=str.lower)), '     ')}
  3. Qt's Chinese translation
  4. The GCC run-time libraries
  5. The mingw-w64 run-time
  6. License texts: LGPL-3.0, GPL-3.0
'''
    sections = [head, qt_section(qt, archives, arguments), attribution_section(chosen, texts),
                translation_section(arguments.translation), gcc_section(packages), mingw_section(packages),
                license_texts_section(texts)]
    return '\n\n'.join(s for s in sections if s)
