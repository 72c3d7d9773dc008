"""The notices' own logic, without a Windows build: what a linker's map names, which component each
library is attributed to, and which licenses may ship. Run by ctest (scripts_notices)."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import components  # noqa: E402
import licenses  # noqa: E402
import linkmap  # noqa: E402
import qtsource  # noqa: E402
import windowsnotices  # noqa: E402

GCC = '/usr/lib/gcc/x86_64-w64-mingw32/12-posix'
MINGW = '/usr/x86_64-w64-mingw32/lib'
OWNERS = {
    f'{GCC}/libstdc++.a': 'g++-mingw-w64-x86-64-posix',
    f'{GCC}/libgcc.a': 'gcc-mingw-w64-x86-64-posix',
    f'{GCC}/crtbegin.o': 'gcc-mingw-w64-x86-64-posix',
    f'{MINGW}/libmingwex.a': 'mingw-w64-x86-64-dev',
    f'{MINGW}/libkernel32.a': 'mingw-w64-x86-64-dev',
    f'{MINGW}/libpthread.a': 'mingw-w64-x86-64-dev',
    f'{MINGW}/crt2.o': 'mingw-w64-x86-64-dev',
    '/usr/lib/x86_64-linux-gnu/libmystery.a': 'libmystery-dev',
}


def owners(paths):
    return {path: OWNERS[path] for path in paths}


class LinkMap(unittest.TestCase):
    def test_members_and_loaded_objects(self):
        text = (f'Archive member included to satisfy reference by file (symbol)\n\n'
                f'{GCC}/libstdc++.a(floating_to_chars.o)\n'
                f'                              app/CMakeFiles/x.obj (_ZSt8to_chars)\n'
                f'{MINGW}/libkernel32.a(dmxbs00123.o)\n\n'
                f'LOAD {MINGW}/crt2.o\nLOAD app/CMakeFiles/Pellumor.dir/main.cpp.obj\n')
        with tempfile.NamedTemporaryFile('w', suffix='.map', delete=False) as file:
            file.write(text)
        self.addCleanup(os.unlink, file.name)
        members, objects = linkmap.read(file.name)
        self.assertEqual(members, {(f'{GCC}/libstdc++.a', 'floating_to_chars.o'),
                                   (f'{MINGW}/libkernel32.a', 'dmxbs00123.o')})
        self.assertEqual(objects, {f'{MINGW}/crt2.o', 'app/CMakeFiles/Pellumor.dir/main.cpp.obj'})

    def test_a_file_that_is_no_map_is_refused(self):
        with tempfile.NamedTemporaryFile('w', suffix='.map', delete=False) as file:
            file.write('hello\n')
        self.addCleanup(os.unlink, file.name)
        with self.assertRaises(SystemExit):
            linkmap.read(file.name)


class Attribution(unittest.TestCase):
    CASES = [
        # name, pieces, expected component keys
        ('plain libstdc++ member', [(f'{GCC}/libstdc++.a', 'string-inst.o')], {'libstdc++'}),
        ('from_chars brings fast_float', [(f'{GCC}/libstdc++.a', 'floating_from_chars.o')],
         {'libstdc++', 'fast_float'}),
        ('to_chars brings Ryu', [(f'{GCC}/libstdc++.a', 'floating_to_chars.o')], {'libstdc++', 'ryu'}),
        ('the demangler', [(f'{GCC}/libstdc++.a', 'cp-demangle.o')], {'libstdc++', 'demangler'}),
        ('libgcc and its start-up object', [(f'{GCC}/libgcc.a', '_chkstk_ms.o'), (f'{GCC}/crtbegin.o', None)],
         {'libgcc'}),
        ('the C run-time, import libraries and crt2.o',
         [(f'{MINGW}/libmingwex.a', 'mingw_vfprintf.o'), (f'{MINGW}/libkernel32.a', 'dmxbs00123.o'),
          (f'{MINGW}/crt2.o', None)], {'mingw-w64-crt'}),
        ('winpthreads', [(f'{MINGW}/libpthread.a', 'thread.o')], {'winpthreads'}),
    ]

    def test_each_library_is_its_component(self):
        for name, pieces, expected in self.CASES:
            with self.subTest(name):
                self.assertEqual(set(components.attribute(pieces, owners)), expected)

    def test_an_unknown_library_stops_the_notices_with_its_name(self):
        pieces = [(f'{GCC}/libstdc++.a', 'string-inst.o'), ('/usr/lib/x86_64-linux-gnu/libmystery.a', 'm.o')]
        with self.assertRaises(components.Unattributed) as raised:
            components.attribute(pieces, owners)
        self.assertIn('libmystery.a(m.o)', str(raised.exception))

    def test_a_known_name_from_another_package_is_unknown(self):
        # Only the package's own libstdc++ is the GCC run-time; a library of that name from
        # elsewhere is not attributed by its name alone.
        with self.assertRaises(components.Unattributed):
            components.attribute([(f'{GCC}/libstdc++.a', 'x.o')], lambda paths: dict.fromkeys(paths, 'somebody-else'))

    def test_every_component_is_under_a_license_that_may_ship(self):
        for component in components.COMPONENTS.values():
            with self.subTest(component.key):
                licenses.check(component.name, component.license)


class Licenses(unittest.TestCase):
    CASES = [
        ('MIT', True), ('BSD 3-Clause License', True), ('FTL OR GPL-2.0', True),
        ('IJG AND BSD-3-Clause AND Zlib', True), ('Libpng AND libpng-2.0', True),
        ('GPL-3.0-or-later WITH GCC-exception-3.1', True), ('Public Domain', True),
        ('GPL-3.0-only', False), ('GPL-2.0', False), ('BSD-4-Clause', False), ('MPL-2.0', False),
        ('MIT AND GPL-2.0', False), ('GPL-2.0 WITH Linux-syscall-note', False), ('', False),
    ]

    def test_allowed_and_refused(self):
        for expression, allowed in self.CASES:
            with self.subTest(expression):
                if allowed:
                    licenses.check('x', expression)
                else:
                    with self.assertRaises(SystemExit) as raised:
                        licenses.check('component x', expression)
                    self.assertIn('component x', str(raised.exception))

    def test_qt_code_under_a_license_not_allowed_is_refused(self):
        ok = qtsource.Attribution('src/3rdparty/zlib', {'Name': 'zlib', 'LicenseId': 'Zlib', 'Files': 'adler32.c'})
        bad = qtsource.Attribution('src/3rdparty/perf', {'Name': 'perf events', 'LicenseId': 'GPL-2.0-only',
                                                         'Files': 'perf.h'})
        self.assertEqual(windowsnotices.covering([ok], {'src/3rdparty/zlib/adler32.c'}), [ok])
        with self.assertRaises(SystemExit) as raised:
            windowsnotices.covering([ok, bad], {'src/3rdparty/zlib/adler32.c', 'src/3rdparty/perf/perf.h'})
        self.assertIn('perf events', str(raised.exception))


if __name__ == '__main__':
    unittest.main()
