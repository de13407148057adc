#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a source under src/ includes a header of a layer above its own,
a third-party header outside the one room that links it, or when two units
include each other, directly or round a longer loop.

The layers and what each may include, lowest first; a layer may include
itself and everything its links reach. The app is rooms of its own, named
app/ROOM; main.cpp at the app's top sits above all of them.
Usage: include_direction_test.py SRC_DIR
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
    "app/inputs": ["console", "dialogue", "prediction"],
    "app/views": ["app/inputs", "prediction", "report", "platform"],
    "app/formats": ["app/views"],
    "app/pictures": ["app/views"],
    "app/files": ["app/inputs", "platform"],
    "app/configuration": ["app/files", "dialogue", "report"],
    "app/interactive": ["console", "dialogue", "report"],
    "app/server": ["app/formats", "app/pictures", "app/files", "app/configuration"],
    "app/cli": ["app/formats", "app/pictures", "app/files", "app/configuration", "app/interactive",
                "app/server"],
    "app": ["app/cli", "app/interactive", "platform"],
}
# Each outside library is seen by one room only, the one that links it.
LIBRARIES = {
    "CLI/": "app/cli",
    "nlohmann/": "app/formats",
    "toml++/": "app/configuration",
    "cairo": "app/pictures",
    "gif_lib.h": "app/pictures",
    "zlib.h": "app/pictures",
    "httplib.h": "app/server",
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"((?:app/)?[a-z0-9_]+)/([a-z0-9_/]*?)([a-z0-9_]+)\.hpp"')
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s+"((?:app/)?[a-z0-9_]+)/([a-z0-9_/]*?)([a-z0-9_]+)\.hpp"')


def reachable(layer):
    seen = {layer}
    todo = [layer]
    while todo:
        for below in LINKS[todo.pop()]:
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
    for path in sources(src):
        relative = path.relative_to(src)
        layer = layer_of(relative)
        if layer not in LINKS:
            yield f"{path}: folder {layer!r} is not a known layer"
            continue
        allowed = reachable(layer)
        for number, line in enumerate(path.read_text().splitlines(), 1):
            match = INCLUDE.match(line)
            if match and match.group(1) not in allowed:
                yield (f"{path}:{number}: {layer} includes {match.group(1)}/, "
                       f"which is not below it (it may include {', '.join(sorted(allowed))})")
            system = SYSTEM_INCLUDE.match(line)
            if system:
                for prefix, owner in LIBRARIES.items():
                    if system.group(1).startswith(prefix) and layer != owner:
                        yield f"{path}:{number}: {layer} includes <{system.group(1)}>, which only {owner} links"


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
