#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The include direction check against small source trees made here, each
with src/layers.txt and one source that breaks a rule or keeps it.
Usage: include_direction_cases_test.py SRC_DIR
"""
import pathlib
import shutil
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import include_direction_test as check  # noqa: E402

# (source, its text, a piece of the one complaint expected, or None for none)
CASES = [
    ("model/path_muf.cpp", "#include <cairo.h>\n", "model includes <cairo.h>, which only app/pictures links"),
    ("model/path_muf.cpp", '#include "cairo.h"\n', "which only app/pictures links"),
    ("app/cli/serve.cpp", "#include <httplib.h>\n", "which only app/server links"),
    ("app/server/x.cpp", "#include <nlohmann/json.hpp>\n", "which only app/formats links"),
    ("app/pictures/x.cpp", "#include <cairo-pdf.h>\n#include <zlib.h>\n", None),
    ("app/server/x.cpp", "#include <httplib.h>\n#include <sys/socket.h>\n#include <vector>\n", None),
    ("app/maps/x.cpp", "#include <vector>\n", "folder 'app/maps' is not in src/layers.txt"),
    ("app/cli/x.cpp", "#include <proj.h>\n", "of no library in src/layers.txt"),
    ("app/cli/x.cpp", "#include <gdal.h>\n", "which only app/geo links"),
    ("model/x.cpp", '#include "report/screen_report.hpp"\n', "model includes report/, which is not below it"),
    ("app/cli/x.cpp", '#include "model/path_muf.hpp"\n', None),
]


def main():
    table = pathlib.Path(sys.argv[1]) / "layers.txt"
    failures = []
    for source, text, expected in CASES:
        with tempfile.TemporaryDirectory() as scratch:
            src = pathlib.Path(scratch)
            shutil.copy(table, src / "layers.txt")
            (src / source).parent.mkdir(parents=True)
            (src / source).write_text(text)
            found = list(check.layer_violations(src))
        if expected is None and found:
            failures.append(f"{source} {text!r}: unexpected {found}")
        elif expected is not None and (len(found) != 1 or expected not in found[0]):
            failures.append(f"{source} {text!r}: expected {expected!r}, got {found}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
