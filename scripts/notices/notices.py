#!/usr/bin/env python3
"""The license texts and notices of what Karvelo ships, made from the sources' own metadata
rather than typed by hand.

  notices.py debian --translation QM --out FILE
      The DEP-5 copyright file of the Debian package (debiancopyright.py).
  notices.py windows --map MAP --qt PREFIX --translation QM --source-archive NAME --out FILE
      The third-party notices of the Windows zip (windowsnotices.py): everything the linker's
      map shows Pellumor.exe holds, from Qt's build records and attribution files and from the
      copyright files of the Debian packages that hold the other libraries.
"""

import argparse
import sys


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('kind', choices=['debian', 'windows'])
    parser.add_argument('--translation', required=True, help="the qtbase_zh_CN.qm compiled into the program")
    parser.add_argument('--out', required=True)
    parser.add_argument('--map', help="the linker's map of Pellumor.exe")
    parser.add_argument('--qt', help='the prefix of the Qt for Windows (scripts/windows-qt.sh)')
    parser.add_argument('--source-archive', help="the name of Karvelo's source archive beside the zip")
    parser.add_argument('--version', help="Karvelo's version")
    arguments = parser.parse_args()
    if arguments.kind == 'debian':
        import debiancopyright
        text, newline = debiancopyright.write(arguments.translation), '\n'
    else:
        if not (arguments.map and arguments.qt and arguments.source_archive and arguments.version):
            parser.error('windows needs --map, --qt, --source-archive and --version')
        import windowsnotices
        text, newline = windowsnotices.write(arguments), '\r\n'  # for Notepad
    with open(arguments.out, 'w', encoding='utf-8', newline=newline) as out:
        out.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main())
