#!/usr/bin/env python3
"""The license texts and notices of what Karvelo ships, made from the sources' own metadata
rather than typed by hand.

  notices.py debian --out FILE
      The DEP-5 copyright file of the Debian package (debiancopyright.py).
  notices.py windows --map MAP --qt PREFIX --source-archive NAME --version VERSION --out FILE
      The third-party notices of the Windows zip (windowsnotices.py): everything the linker's
      map shows Pellumor.exe holds, from Qt's build records and attribution files, from the
      copyright files of the Debian packages that hold the other libraries, and from GCC's source.
"""

import argparse
import os
import subprocess
import sys


def commit():
    """Karvelo's commit, from git or from the unpacked source tarball (scripts/sourcearchive.py)."""
    script = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), 'sourcearchive.py')
    return subprocess.run([sys.executable, script, 'commit'], capture_output=True, text=True,
                          check=True).stdout.split()[0][:12]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('kind', choices=['debian', 'windows'])
    parser.add_argument('--out', required=True)
    parser.add_argument('--map', help="the linker's map of Pellumor.exe")
    parser.add_argument('--qt', help='the prefix of the Qt for Windows (scripts/windows-qt.sh)')
    parser.add_argument('--source-archive', help="the name of Karvelo's source archive in the zip")
    parser.add_argument('--version', help="Karvelo's version")
    arguments = parser.parse_args()
    if arguments.kind == 'debian':
        import debiancopyright
        text, newline = debiancopyright.write(), '\n'
    else:
        if not (arguments.map and arguments.qt and arguments.source_archive and arguments.version):
            parser.error('windows needs --map, --qt, --source-archive and --version')
        import windowsnotices
        text, newline = windowsnotices.write(arguments, commit()), '\r\n'  # for Notepad
    with open(arguments.out, 'w', encoding='utf-8', newline=newline) as out:
        out.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main())
