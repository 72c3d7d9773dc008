#!/usr/bin/env python3
"""Karvelo's source as one tarball, the same bytes for the same commit, whether it is made from a
git checkout or from a folder unpacked from such a tarball (where there is no git):

  sourcearchive.py pack OUT.tar.gz PREFIX    the files of HEAD (or of the unpacked tree), under
                                             PREFIX/ (e.g. Karvelo-1.0.0/)
  sourcearchive.py commit                    prints the commit's id and its time (seconds since
                                             1970), the time every build of it is dated by

The tarball holds, besides the files, SOURCE_INFO: the commit, its time and the list of files, so
that the unpacked tree knows what it is and can be packed again into the same tarball. Entries
are in name order, owned by root, dated by the commit, 0644 or 0755 by the executable bit, and
compressed without a name or a time in the gzip header.
"""

import gzip
import io
import os
import subprocess
import sys
import tarfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INFO = 'SOURCE_INFO'


def in_git():
    return os.path.exists(os.path.join(ROOT, '.git'))


def git(*arguments):
    return subprocess.run(['git', '-C', ROOT, *arguments], capture_output=True, check=True).stdout


def git_commit():
    commit, seconds = git('log', '-1', '--format=%H %ct').decode().split()
    return commit, int(seconds)


def git_files():
    """{path: (mode, bytes)} of HEAD, as git archive gives them."""
    files = {}
    with tarfile.open(fileobj=io.BytesIO(git('archive', '--format=tar', 'HEAD'))) as archive:
        for entry in archive:
            if entry.isfile():
                files[entry.name] = (0o755 if entry.mode & 0o100 else 0o644, archive.extractfile(entry).read())
            elif not entry.isdir() and entry.name != 'pax_global_header':
                raise SystemExit(f'sourcearchive: {entry.name} is not a plain file')
    return files


def tree_info():
    """(commit, seconds, names) of a tree unpacked from a tarball of this script (its SOURCE_INFO)."""
    path = os.path.join(ROOT, INFO)
    if not os.path.isfile(path):
        raise SystemExit(f'sourcearchive: {ROOT} is neither a git checkout nor an unpacked source tarball '
                         f'(no {INFO})')
    with open(path, encoding='utf-8') as file:
        lines = file.read().splitlines()
    return lines[0].split()[1], int(lines[1].split()[1]), lines[3:]


def tree_files(names):
    files = {}
    for name in names:
        full = os.path.join(ROOT, name)
        if not os.path.isfile(full):
            raise SystemExit(f'sourcearchive: {name}, listed in {INFO}, is missing')
        with open(full, 'rb') as file:
            files[name] = (0o755 if os.stat(full).st_mode & 0o100 else 0o644, file.read())
    return files


def commit_of_source():
    return git_commit() if in_git() else tree_info()[:2]


def files_of_source():
    return git_files() if in_git() else tree_files(tree_info()[2])


def info_text(commit, seconds, names):
    return ''.join([f'commit {commit}\n', f'date {seconds}\n', 'files\n'] + [f'{n}\n' for n in names])


def pack(out, prefix):
    commit, seconds = commit_of_source()
    files = files_of_source()
    files[INFO] = (0o644, info_text(commit, seconds, sorted(n for n in files if n != INFO)).encode())
    data = io.BytesIO()
    with tarfile.open(fileobj=data, mode='w', format=tarfile.GNU_FORMAT) as archive:
        for name in sorted(files):
            mode, content = files[name]
            entry = tarfile.TarInfo(prefix.rstrip('/') + '/' + name)
            entry.size, entry.mode, entry.mtime = len(content), mode, seconds
            entry.uid = entry.gid = 0
            entry.uname = entry.gname = 'root'
            archive.addfile(entry, io.BytesIO(content))
    with open(out, 'wb') as file, gzip.GzipFile(filename='', mode='wb', fileobj=file, mtime=0,
                                                compresslevel=9) as compressed:
        compressed.write(data.getvalue())


def main():
    if len(sys.argv) == 4 and sys.argv[1] == 'pack':
        pack(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 2 and sys.argv[1] == 'commit':
        print(*commit_of_source())
    else:
        raise SystemExit(__doc__)
    return 0


if __name__ == '__main__':
    sys.exit(main())
