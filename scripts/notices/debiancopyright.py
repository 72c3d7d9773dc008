"""The DEP-5 copyright file of Karvelo's Debian package: Pellumor holds Karvelo's own code alone,
under the MIT (Expat) license; Qt and the C++ run-time are other packages it depends on."""

import dep5
import karvelo


def write():
    year, holder = karvelo.holder()
    header = dep5.paragraph(
        ('Format', 'https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/'),
        ('Upstream-Name', 'Karvelo'), ('Upstream-Contact', f'{holder} <karvelo@example.com>'))
    own = dep5.paragraph(('Files', '*'), ('Copyright', f'{year} {holder}'), ('License', 'Expat'))
    license_text = dep5.paragraph(('License', 'Expat\n' + karvelo.permission_text()))
    return '\n\n'.join([header, own, license_text]) + '\n'
