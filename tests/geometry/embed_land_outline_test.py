#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The land outline generator's decoding, on a tiny quantized topology.

Usage: embed_land_outline_test.py GENERATOR_DIR
"""
import sys
import unittest

sys.path.insert(0, sys.argv.pop(1))
import embed_land_outline  # noqa: E402

# A square and a triangle east of it that share the square's east side (arc
# 0). The triangle runs along both its arcs backwards. The scales differ, so
# swapped axes show; each arc steps back and forth, so absolute positions
# read as steps show.
TOPOLOGY = {
    "type": "Topology",
    "transform": {"scale": [0.5, 0.25], "translate": [10, 20]},
    "objects": {"land": {"type": "GeometryCollection", "geometries": [
        {"type": "Polygon", "arcs": [[0, 1]]},
        {"type": "MultiPolygon", "arcs": [[[-1, -3]]]},
    ]}},
    "arcs": [
        [[2, 0], [0, 4]],
        [[2, 4], [-2, 0], [0, -4], [2, 0]],
        [[2, 4], [2, -2], [-2, -2]],
    ],
}


class Decoding(unittest.TestCase):
    def test_rings_follow_their_arcs_forwards_and_backwards(self):
        square = [(11, 20), (11, 21), (10, 21), (10, 20), (11, 20)]
        triangle = [(11, 21), (11, 20), (12, 20.5), (11, 21)]
        self.assertEqual(embed_land_outline.land_rings(TOPOLOGY), [square, triangle])

    def test_a_ring_that_does_not_close_is_refused(self):
        topology = dict(TOPOLOGY, objects={"land": {"type": "Polygon", "arcs": [[0]]}})
        with self.assertRaisesRegex(ValueError, "not closed"):
            embed_land_outline.land_rings(topology)


if __name__ == "__main__":
    unittest.main()
