# SPDX-License-Identifier: GPL-3.0-or-later
"""The package's copyright file in Debian's machine-readable form: it parses
strictly, every licence it names has its text, and every file pattern matches
a file of the source tree, so that no stanza speaks of files that are not
there. The program's own licence is the one whose full text is LICENSE.
    copyright_test.py SOURCE_DIR
Exits 77 (skipped) without Debian's python3-debian."""

import fnmatch
import pathlib
import sys

try:
    from debian.copyright import Copyright
except ImportError:
    print("python3-debian is not installed (Debian package python3-debian): skipped")
    sys.exit(77)

source = pathlib.Path(sys.argv[1])
faults = []

with open(source / "packaging/copyright", encoding="utf-8") as text:
    copyright = Copyright(text, strict=True)

licence_texts = {p.license.synopsis for p in copyright.all_license_paragraphs() if p.license.text}
tree = [str(p.relative_to(source)) for p in source.rglob("*")
        if p.is_file() and not any(part.startswith((".git", "build")) for part in p.relative_to(source).parts)]

for files in copyright.all_files_paragraphs():
    licence = files.license
    for name in licence.synopsis.replace(" or ", " and ").split(" and "):
        if not licence.text and name not in licence_texts:
            faults.append(f"{' '.join(files.files)}: licence {name} has no text")
    for pattern in files.files:
        if not fnmatch.filter(tree, pattern):
            faults.append(f"{pattern}: matches no file")

if copyright.find_files_paragraph("CMakeLists.txt").license.synopsis != "GPL-3+":
    faults.append("the program's files are not under GPL-3+")
if not (source / "LICENSE").read_text(encoding="utf-8").lstrip().startswith(
        "GNU GENERAL PUBLIC LICENSE\n                       Version 3, 29 June 2007"):
    faults.append("LICENSE is not the text of the GNU GPL version 3")

print("\n".join(faults) or "passed")
sys.exit(1 if faults else 0)
