#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a source under src/ includes a header of a layer above its own,
an outside library's header in a folder that does not link that library, a
header that is neither the system's nor a known library's, or when two units
include each other, directly or round a longer loop.

The layers, the rooms of src/app and what each links come from
src/layers.txt, the table the build links them from.
Usage: include_direction_test.py SRC_DIR
"""
import fnmatch
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"((?:app/)?[a-z0-9_]+)/([a-z0-9_/]*?)([a-z0-9_]+)\.hpp"')
ANY_INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# The C library's, POSIX's and Linux's own headers, which any folder may
# include; the C++ library's have no ending and no folder.
SYSTEM_HEADERS = [
    "arpa/*", "linux/*", "net/*", "netinet/*", "sys/*",
    "assert.h", "ctype.h", "dirent.h", "dlfcn.h", "errno.h", "fcntl.h", "fenv.h", "float.h", "glob.h",
    "langinfo.h", "limits.h", "locale.h", "math.h", "netdb.h", "poll.h", "pthread.h", "pwd.h", "sched.h",
    "signal.h", "spawn.h", "stddef.h", "stdint.h", "stdio.h", "stdlib.h", "string.h", "strings.h",
    "termios.h", "time.h", "unistd.h", "wchar.h", "wctype.h",
]


def read_layers(table):
    """{folder: (linked folders, {outside target: header patterns})}"""
    layers = {}
    for line in table.read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        inside, _, outside = line.partition("|")
        folder, *links = inside.split()
        libraries = {}
        for library in outside.split():
            target, _, headers = library.partition("=")
            libraries[target] = [h for h in headers.split(",") if h]
        layers[folder] = (links, libraries)
    return layers


def owner_of(header, layers):
    """The folder whose outside library HEADER is, "" for the system's, None for none known."""
    for folder, (_, libraries) in layers.items():
        for pattern in (pattern for patterns in libraries.values() for pattern in patterns):
            if fnmatch.fnmatchcase(header, pattern):
                return folder
    if "." not in header and "/" not in header:
        return ""
    if any(fnmatch.fnmatchcase(header, pattern) for pattern in SYSTEM_HEADERS):
        return ""
    return None


def reachable(layer, layers):
    seen = {layer}
    todo = [layer]
    while todo:
        for below in layers[todo.pop()][0]:
            if below not in seen:
                seen.add(below)
                todo.append(below)
    return seen


def layer_of(relative):
    parts = relative.parts
    if parts[0] == "app" and len(parts) > 2:
        return f"app/{parts[1]}"
    return parts[0]


def unit_of(relative):
    """A header and its source are one unit: src/app/cli/x.hpp and x.cpp."""
    return str(relative.with_suffix(""))


def sources(src):
    return [path for path in sorted(src.rglob("*")) if path.suffix in (".cpp", ".hpp")]


def layer_violations(src):
    layers = read_layers(src / "layers.txt")
    for path in sources(src):
        relative = path.relative_to(src)
        layer = layer_of(relative)
        if layer not in layers:
            yield f"{path}: folder {layer!r} is not in src/layers.txt"
            continue
        allowed = reachable(layer, layers)
        for number, line in enumerate(path.read_text().splitlines(), 1):
            match = INCLUDE.match(line)
            if match:
                if match.group(1) not in allowed:
                    yield (f"{path}:{number}: {layer} includes {match.group(1)}/, "
                           f"which is not below it (it may include {', '.join(sorted(allowed))})")
                continue
            other = ANY_INCLUDE.match(line)
            if not other:
                continue
            header = other.group(2)
            owner = owner_of(header, layers)
            if owner is None:
                yield (f"{path}:{number}: {layer} includes <{header}>, of no library in src/layers.txt: "
                       f"add the library to the line of the folder that links it")
            elif owner and owner != layer:
                yield f"{path}:{number}: {layer} includes <{header}>, which only {owner} links"


def include_graph(src):
    graph = {}
    for path in sources(src):
        unit = unit_of(path.relative_to(src))
        edges = graph.setdefault(unit, set())
        for line in path.read_text().splitlines():
            match = INCLUDE.match(line)
            if match:
                included = f"{match.group(1)}/{match.group(2)}{match.group(3)}"
                if included != unit:
                    edges.add(included)
    return graph


def include_loops(src):
    graph = include_graph(src)
    done = set()
    for start in sorted(graph):
        # Depth first, with the units on the way; a unit met again on the way
        # closes a loop.
        stack = [(start, iter(sorted(graph.get(start, ()))))]
        way = [start]
        while stack:
            unit, edges = stack[-1]
            following = next(edges, None)
            if following is None:
                stack.pop()
                way.pop()
                done.add(unit)
            elif following in way:
                loop = way[way.index(following):] + [following]
                yield "include loop: " + " -> ".join(loop)
                return
            elif following not in done:
                stack.append((following, iter(sorted(graph.get(following, ())))))
                way.append(following)


def main():
    src = pathlib.Path(sys.argv[1])
    found = list(layer_violations(src)) + list(include_loops(src))
    for message in found:
        print(message)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
