"""Debian's machine-readable copyright files (DEP-5): reading their paragraphs, writing new ones."""

import re


def paragraphs(text):
    """The paragraphs of a DEP-5 file, each a dict of field name to value. A value's continuation
    lines keep their text without the one leading blank; a lone "." stands for an empty line."""
    result = []
    fields = {}
    name = None
    for line in text.splitlines():
        if not line.strip():
            if fields:
                result.append(fields)
            fields, name = {}, None
        elif line[0] in ' \t' and name is not None:
            fields[name] += '\n' + ('' if line.strip() == '.' else line[1:])
        elif ':' in line:
            name, value = line.split(':', 1)
            fields[name] = value.strip()
    if fields:
        result.append(fields)
    return result


def license_texts(parsed):
    """Standalone License paragraphs: short name -> text."""
    texts = {}
    for fields in parsed:
        if 'License' in fields and 'Files' not in fields:
            name, _, text = fields['License'].partition('\n')
            texts[name.strip()] = text
    return texts


def files_paragraphs(parsed):
    return [fields for fields in parsed if 'Files' in fields]


def covers(fields, path):
    """Whether the paragraph's Files patterns (shell-like: * and ?) match the path."""
    for pattern in fields['Files'].split():
        expression = re.escape(pattern).replace(r'\*', '.*').replace(r'\?', '.')
        if re.fullmatch(expression, path):
            return True
    return False


def field(name, value):
    """One field, its continuation lines indented by a blank, empty lines written as " ."."""
    first, *rest = value.split('\n')
    lines = [f'{name}: {first}'.rstrip()]
    lines += [' ' + line if line.strip() else ' .' for line in rest]
    return '\n'.join(lines)


def paragraph(*pairs):
    return '\n'.join(field(name, value) for name, value in pairs if value is not None)
