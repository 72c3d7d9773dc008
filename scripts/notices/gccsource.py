"""License notices that GCC's run-time libraries carry in their source files only: the third-party
code inside libstdc++ (fast_float, Ryu) and the demangler it shares with libiberty. Read from
Debian's gcc-12-source, the very source the mingw-w64 compilers were built from (their
Built-Using field says which)."""

import glob
import json
import os
import re
import subprocess
import tarfile



def source_tarball(compiler_package):
    """The GCC source tarball that compiler_package was built from; refuses any other version."""
    built_using = subprocess.run(['dpkg-query', '-W', '-f=${Built-Using}', compiler_package],
                                 capture_output=True, text=True, check=True).stdout
    found = re.search(r'\b(gcc-\d+) \(= ([^)]+)\)', built_using)
    if not found:
        raise SystemExit(f'notices: {compiler_package} names no GCC source it was built from')
    source, version = found.groups()
    package = f'{source}-source'
    installed = subprocess.run(['dpkg-query', '-W', '-f=${Version}', package], capture_output=True, text=True)
    if installed.returncode != 0 or installed.stdout != version:
        raise SystemExit(f'notices: {compiler_package} was built from {source} {version}; install {package} '
                         f'{version} (scripts/deps.sh windows) to read its license notices')
    tarballs = glob.glob(f'/usr/src/{source}/gcc-*.tar.*')
    if len(tarballs) != 1:
        raise SystemExit(f'notices: {package} holds no single GCC source tarball in /usr/src/{source}')
    return tarballs[0], version


def leading_comment(text):
    """The comment a source file opens with (// lines or one /* */ block), without its marks."""
    text = text.lstrip()
    if text.startswith('/*'):
        body = text[2:text.index('*/')]
        return '\n'.join(line.rstrip() for line in body.strip('\n').splitlines()).strip()
    lines = []
    for line in text.splitlines():
        if not line.startswith('//'):
            break
        lines.append(line[2:].removeprefix(' ').rstrip())
    return '\n'.join(lines).strip()


def notices(tarball, paths, cache=None):
    """{path: the leading comment of that file of the tarball} (paths below its top folder). One pass
    over the compressed tarball, whose findings are kept in `cache` while the tarball is the same."""
    stamp = f'{os.path.realpath(tarball)} {os.path.getsize(tarball)} {os.path.getmtime(tarball)} {sorted(paths)}'
    if cache and os.path.exists(cache):
        with open(cache, encoding='utf-8') as file:
            kept = json.load(file)
        if kept.get('stamp') == stamp:
            return kept['notices']
    found = {}
    with tarfile.open(tarball, mode='r|*') as archive:
        for member in archive:
            relative = member.name.split('/', 1)[-1]
            if member.isfile() and relative in paths:
                found[relative] = leading_comment(archive.extractfile(member).read().decode('utf-8'))
    missing = sorted(set(paths) - set(found))
    if missing:
        raise SystemExit(f'notices: {tarball} lacks {", ".join(missing)}')
    if cache:
        with open(cache, 'w', encoding='utf-8') as file:
            json.dump({'stamp': stamp, 'notices': found}, file)
    return found
