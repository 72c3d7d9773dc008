"""The DEP-5 copyright file of Karvelo's Debian package: Karvelo's own code under the MIT (Expat)
license, and the Qt translation compiled into Pellumor, with the copyright and license its own
Debian package states for it."""

import os
import textwrap

import debpackages
import dep5
import karvelo


def translation_paragraphs(translation):
    """The Files paragraph for the compiled-in translation, and the texts of the licenses it names."""
    package = debpackages.owner(translation)
    version, source, source_version = debpackages.describe(package)
    parsed = dep5.paragraphs(debpackages.copyright_text(package))
    installed = os.path.realpath(translation)
    # The package's copyright speaks of its source tree, where the file is translations/<name>.
    name = os.path.basename(installed)
    candidates = [f for f in dep5.files_paragraphs(parsed) if dep5.covers(f, f'translations/{name}')]
    if not candidates:
        raise SystemExit(f'notices: the copyright of {package} covers no translations/{name}')
    stanza = candidates[-1]  # the last matching paragraph wins, as DEP-5 says
    comment = textwrap.fill(f"Qt's Chinese (PRC) texts ({name}), compiled into Pellumor as a resource "
                            f'from the Debian package {package} {version} ({installed}). Its source is the '
                            f'Debian source package {source} {source_version}.', width=76)
    files = dep5.paragraph(('Files', name), ('Copyright', stanza.get('Copyright')),
                           ('License', stanza['License'].split('\n')[0]), ('Comment', comment))
    texts = dep5.license_texts(parsed)
    names = [stanza['License'].split('\n')[0]]
    return files, {n: texts[n] for n in names if n in texts}


def write(translation):
    year, holder = karvelo.holder()
    header = dep5.paragraph(
        ('Format', 'https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/'),
        ('Upstream-Name', 'Karvelo'), ('Upstream-Contact', f'{holder} <karvelo@example.com>'))
    own = dep5.paragraph(('Files', '*'), ('Copyright', f'{year} {holder}'), ('License', 'Expat'))
    files, texts = translation_paragraphs(translation)
    licenses = [dep5.paragraph(('License', 'Expat\n' + karvelo.permission_text()))]
    licenses += [dep5.paragraph(('License', f'{name}\n{text}')) for name, text in texts.items()]
    return '\n\n'.join([header, own, files] + licenses) + '\n'
