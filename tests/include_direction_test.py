#!/usr/bin/env python3
"""Fails when a source under src/ includes a header of a layer above its own.

The layers and what each may include, lowest first; a layer may include
itself and everything its links reach. Usage: include_direction_test.py SRC_DIR
"""
import pathlib
import re
import sys

LINKS = {
    "base": [],
    "console": ["base"],
    "geometry": ["base"],
    "model": ["base", "geometry"],
    "prediction": ["base", "geometry", "model"],
    "dialogue": ["base", "console"],
    "report": ["console", "dialogue", "geometry", "model", "prediction"],
    "platform": ["console"],
    "app": ["console", "dialogue", "prediction", "report", "platform"],
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/')


def reachable(layer):
    seen = {layer}
    todo = [layer]
    while todo:
        for below in LINKS[todo.pop()]:
            if below not in seen:
                seen.add(below)
                todo.append(below)
    return seen


def violations(src):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".hpp"):
            continue
        layer = path.relative_to(src).parts[0]
        if layer not in LINKS:
            yield f"{path}: folder {layer!r} is not a known layer"
            continue
        allowed = reachable(layer)
        for number, line in enumerate(path.read_text().splitlines(), 1):
            match = INCLUDE.match(line)
            if match and match.group(1) not in allowed:
                yield (f"{path}:{number}: {layer} includes {match.group(1)}/, "
                       f"which is not below it (it may include {', '.join(sorted(allowed))})")


def main():
    found = list(violations(pathlib.Path(sys.argv[1])))
    for message in found:
        print(message)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
