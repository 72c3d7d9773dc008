"""The header rule's check on small trees of its own: each case is one library folder with a
public and a private header, and who includes them. Run by ctest (scripts_checkheaders)."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import checkheaders  # noqa: E402

# The library lib/ (public lib/include/lib/shown.hpp, private lib/inner.hpp) and its user app/.
SOUND = {
    'lib/include/lib/shown.hpp': '',
    'lib/inner.hpp': '',
    'lib/shown.cpp': '#include "lib/shown.hpp"\n#include "inner.hpp"\n',
    'lib/tests/tst_inner.cpp': '#include "inner.hpp"\n',
    'app/main.cpp': '#include "lib/shown.hpp"\n',
}


def faults_of(tree):
    with tempfile.TemporaryDirectory() as root:
        for path, text in tree.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), 'w', encoding='utf-8') as file:
                file.write(text)
        return checkheaders.check(root)


class HeaderRule(unittest.TestCase):
    def test_a_tree_that_keeps_the_rule_passes(self):
        self.assertEqual(faults_of(SOUND), [])

    def test_a_public_header_no_other_folder_includes_is_named_with_its_users(self):
        tree = dict(SOUND, **{'app/main.cpp': ''})
        (fault,) = faults_of(tree)
        self.assertIn('lib/include/lib/shown.hpp is public, but only lib/ includes it (lib/shown.cpp)', fault)

    def test_a_private_header_another_folder_includes_is_named_with_its_users(self):
        tree = dict(SOUND, **{'app/main.cpp': '#include "lib/shown.hpp"\n#include "../lib/inner.hpp"\n'})
        (fault,) = faults_of(tree)
        self.assertIn('lib/inner.hpp is private to lib/, but app/main.cpp include it', fault)


if __name__ == '__main__':
    unittest.main()
