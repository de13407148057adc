#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The map's files for geographic programs, each read back by other
programs than the one that wrote it: GDAL's command-line tools and Python's
own readers. Usage: map_files_test.py PROGRAM"""
import csv
import json
import math
import pathlib
import struct
import subprocess
import sys
import tempfile

PROGRAM = str(pathlib.Path(sys.argv[1]).resolve())
# A station at a cell centre of the 10-degree grid, so that on the long path
# its own cell and its antipode's have no value.
MAP = ["map", "45N,95W", "--ssn", "100", "--date", "2031-06-21"]


def run(*arguments, folder):
    done = subprocess.run([PROGRAM, *MAP, *arguments], cwd=folder, capture_output=True, text=True, timeout=60)
    assert done.returncode == 0, done.stderr
    return done.stdout


def tool(*arguments, folder):
    return subprocess.run(arguments, cwd=folder, check=True, capture_output=True, text=True, timeout=60).stdout


def csv_mufs(text):
    """The CSV's MUF column as float32 bit patterns, None where empty."""
    return [None if row["muf_mhz"] == "" else struct.pack("<f", float(row["muf_mhz"]))
            for row in csv.DictReader(text.splitlines())]


def geotiff_is_the_csv_grid(folder):
    text = run("--hour", "all", "--step", "10", "--long-path", "--format", "csv", "--plot", "map.tif", folder=folder)
    info = json.loads(tool("gdalinfo", "-json", "map.tif", folder=folder))
    assert info["size"] == [36, 18], info["size"]
    assert info["geoTransform"] == [-180.0, 10.0, 0.0, 90.0, 0.0, -10.0], info["geoTransform"]
    assert info["cornerCoordinates"]["upperLeft"] == [-180.0, 90.0]
    assert info["cornerCoordinates"]["lowerRight"] == [180.0, -90.0]
    assert 'ID["EPSG",4326]' in info["coordinateSystem"]["wkt"]
    assert len(info["bands"]) == 24
    for band in info["bands"]:
        assert band["type"] == "Float32", band
        assert math.isnan(float(band["noDataValue"])), band
    # Band by band, row by row from the north: the CSV's order.
    tool("gdal_translate", "-q", "-of", "ENVI", "-co", "INTERLEAVE=BSQ", "map.tif", "map.raw", folder=folder)
    raw = (folder / "map.raw").read_bytes()
    cells = [raw[at:at + 4] for at in range(0, len(raw), 4)]
    expected = csv_mufs(text)
    assert len(cells) == len(expected) == 24 * 18 * 36
    for index, (cell, value) in enumerate(zip(cells, expected)):
        if value is None:
            assert math.isnan(struct.unpack("<f", cell)[0]), index
        else:
            assert cell == value, (index, cell, value)
    assert expected.count(None) == 2 * 24


def main():
    with tempfile.TemporaryDirectory() as name:
        folder = pathlib.Path(name)
        geotiff_is_the_csv_grid(folder)
    return 0


if __name__ == "__main__":
    sys.exit(main())
