"""Which licenses Karvelo may ship inside Pellumor.exe: an MIT program, with Qt under the LGPL-3.0
linked in statically (its source offered, the program relinkable). A license expression is read
as SPDX writes them ("FTL OR GPL-2.0", "IJG AND BSD-3-Clause AND Zlib", "GPL-3.0-or-later WITH
GCC-exception-3.1"); Debian's copyright files and Qt's attribution files write the same names
with other spellings, which are folded together."""

import re

# Permissive licenses, the public domain, Qt's own LGPL-3.0, and the GPL with the GCC run-time
# exception (which lets GCC's run-time libraries go into a program under any terms).
ALLOWED = {
    'mit', 'mit-open-group', 'expat', 'bsd-2-clause', 'bsd-2-clause-netbsd', 'bsd-3-clause',
    'bsd-3-clause-lockless', 'zlib', 'libpng', 'libpng-2.0', 'ijg', 'ftl', 'bsl-1.0', 'apache-2.0',
    'isc', 'unicode-dfs-2016', 'cc0-1.0', 'public-domain', 'zpl-2.1', 'imlib2', 'x11', 'hpnd',
    'lucent', 'david-gay', 'permissive-sun', 'keith-marshall',
    'icc-license',  # the sRGB colour profile: to be copied and embedded without restriction
    'lgpl-3.0-only',
    'gpl-3.0-or-later with gcc-exception-3.1',
    'gpl-2.0-or-later with libiberty-link-exception',
}

# Other spellings of the names above.
ALIASES = {
    'bsd-3-clause-license': 'bsd-3-clause', 'bsd-2-clause-license': 'bsd-2-clause',
    'lgpl-3': 'lgpl-3.0-only', 'lgpl-3.0': 'lgpl-3.0-only',
    'gpl-3+ with gcc-exception': 'gpl-3.0-or-later with gcc-exception-3.1',
    'gpl-3+ with gcc-exception-3.1': 'gpl-3.0-or-later with gcc-exception-3.1',
}


def normalise(name):
    """One license's name, lower case, words joined by "-" ("BSD 3-Clause License" is
    "bsd-3-clause"); an exception stays apart: "gpl-3.0-or-later with gcc-exception-3.1"."""
    words = ' '.join(name.lower().split())
    name = ' with '.join(part.replace(' ', '-') for part in words.split(' with '))
    return ALIASES.get(name, name)


def _allowed(expression):
    """Whether an SPDX-like expression is allowed: an OR needs one allowed side, an AND both."""
    expression = expression.strip()
    while expression.startswith('(') and expression.endswith(')'):
        expression = expression[1:-1].strip()
    for operator, combine in ((' or ', any), (' and ', all)):
        parts = re.split(operator, expression, flags=re.IGNORECASE)
        if len(parts) > 1:
            return combine(_allowed(part) for part in parts)
    return normalise(expression) in ALLOWED


def check(component, expression):
    """Raises SystemExit naming the component when its license is not one Karvelo may ship."""
    if not expression or not _allowed(expression):
        raise SystemExit(f'notices: {component} is under "{expression}", which is not on the list of '
                         f'licenses Pellumor.exe may hold (scripts/notices/licenses.py)')
