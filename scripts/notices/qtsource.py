"""Qt's own license metadata, read from the source package a Qt was built from: every
qt_attribution.json with the license files it names, and the LICENSES folder."""

import json
import os
import posixpath
import re
import tarfile


class Attribution:
    """One entry of a qt_attribution.json: a piece of third-party code inside Qt."""

    def __init__(self, folder, fields):
        self.folder = folder  # relative to the source's top folder, e.g. "src/3rdparty/libpng"
        self.fields = fields
        files = fields.get('Files') or []
        if isinstance(files, str):
            files = re.split(r'[\s,]+', files)
        self.files = [posixpath.normpath(posixpath.join(folder, f)) for f in files if f]
        names = fields.get('LicenseFiles') or fields.get('LicenseFile') or []
        self.license_files = [names] if isinstance(names, str) else names

    def get(self, name, default=''):
        value = self.fields.get(name, default)
        return value if isinstance(value, str) else ', '.join(value)

    def covers(self, relative):
        """Whether a source file (relative to the top folder) is this entry's code: one of its
        Files, or anything in its folder when it names none."""
        if self.files:
            return relative in self.files
        return relative.startswith(self.folder + '/')


# License files, by name: every one that Qt's attribution files name matches this.
LICENSE_NAME = re.compile(r'LICEN[CS]E|COPYING', re.IGNORECASE)


def read(orig_tarball, cache=None):
    """(attributions, texts): every Attribution, and the text of each license file they name and
    of LICENSES/*, by path relative to the top folder. One pass over the compressed tarball, whose
    findings are kept in the file `cache` (when given) for as long as the tarball is the same."""
    stamp = f'{os.path.realpath(orig_tarball)} {os.path.getsize(orig_tarball)} {os.path.getmtime(orig_tarball)}'
    if cache and os.path.exists(cache):
        with open(cache, encoding='utf-8') as file:
            kept = json.load(file)
        if kept.get('stamp') == stamp:
            return [Attribution(f, d) for f, d in kept['attributions']], kept['texts']
    attributions, texts = _read(orig_tarball)
    if cache:
        with open(cache, 'w', encoding='utf-8') as file:
            json.dump({'stamp': stamp, 'attributions': [(a.folder, a.fields) for a in attributions],
                       'texts': texts}, file)
    return attributions, texts


def _read(orig_tarball):
    jsons, candidates = {}, {}
    with tarfile.open(orig_tarball, mode='r|*') as archive:
        for member in archive:
            if not member.isfile() or '/' not in member.name:
                continue
            relative = member.name.split('/', 1)[1]
            name = posixpath.basename(relative)
            if name == 'qt_attribution.json':
                jsons[relative] = archive.extractfile(member).read().decode('utf-8')
            elif relative.startswith('LICENSES/') or LICENSE_NAME.search(name):
                candidates[relative] = archive.extractfile(member).read().decode('utf-8', errors='replace')
    attributions = []
    for relative in sorted(jsons):
        parsed = json.loads(jsons[relative], strict=False)  # some hold raw line breaks in strings
        folder = posixpath.dirname(relative)
        for fields in parsed if isinstance(parsed, list) else [parsed]:
            attributions.append(Attribution(folder, fields))
    texts = {r: t for r, t in candidates.items() if r.startswith('LICENSES/')}
    for attribution in attributions:
        for name in attribution.license_files:
            path = posixpath.normpath(posixpath.join(attribution.folder, name))
            if path not in candidates:
                raise SystemExit(f'notices: {orig_tarball} lacks {path}, named by {attribution.folder}')
            texts[path] = candidates[path]
    return attributions, texts
