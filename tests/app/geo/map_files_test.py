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
import xml.etree.ElementTree as ElementTree
import zipfile

PROGRAM = str(pathlib.Path(sys.argv[1]).resolve())
# A station at a cell centre of the 10-degree grid, so that on the long path
# its own cell and its antipode's have no value.
MAP = ["map", "45N,95W", "--ssn", "100"]


def run(*arguments, folder, date="2031-06-21"):
    done = subprocess.run([PROGRAM, *MAP, "--date", date, *arguments], cwd=folder, capture_output=True, text=True,
                          timeout=60)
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


def f32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


class Grid:
    """One hour after another of the CSV's MUFs on a grid of STEP degrees."""

    def __init__(self, text, step):
        self.step = step
        self.columns = round(360 / step)
        self.rows = round(180 / step)
        self.mufs = {}
        for row in csv.DictReader(text.splitlines()):
            self.mufs[int(row["utc_hour"]), float(row["lat"]), float(row["lon"])] = (
                None if row["muf_mhz"] == "" else f32(float(row["muf_mhz"])))

    def centres(self):
        for row in range(self.rows):
            for column in range(self.columns):
                yield 90 - self.step / 2 - row * self.step, -180 + self.step / 2 + column * self.step

    def at(self, hour, latitude, longitude):
        return self.mufs[hour, latitude, longitude]

    def on_an_edge(self, hour, longitude, latitude):
        """The MUF at a point on an edge between two centres, linear along
        it; None off the edges and outside the centres."""
        x = (longitude + 180 - self.step / 2) / self.step
        y = (90 - self.step / 2 - latitude) / self.step
        if not (0 <= x <= self.columns - 1 and 0 <= y <= self.rows - 1):
            return None
        near = 1e-4
        if abs(x - round(x)) < near:
            x = round(x)
        elif abs(y - round(y)) < near:
            y = round(y)
        else:
            return None
        column, row = math.floor(x), math.floor(y)
        # Along the edge, from its first centre to the next.
        t = (x - column) + (y - row)
        along = (1, 0) if x != column else (0, 1)

        def value(column, row):
            return self.at(hour, 90 - self.step / 2 - row * self.step, -180 + self.step / 2 + column * self.step)
        a = value(column, row)
        if t == 0:
            return a
        b = value(column + along[0], row + along[1])
        return a + (b - a) * t


def geometry_problems(path, folder):
    """How many of the file's non-empty geometries are invalid, or lines that cross."""
    out = tool("ogrinfo", "-q", "-dialect", "SQLite", "-sql",
               f"SELECT COUNT(*) AS bad FROM {path.stem} WHERE ST_NumGeometries(geometry) > 0 AND "
               "(NOT ST_IsValid(geometry) OR NOT ST_IsSimple(geometry))", str(path), folder=folder)
    return int(out.split("bad (Integer) = ")[1].split()[0])


def geojson_isolines_follow_the_grid(folder):
    lines = json.loads(run("--hour", "all", "--step", "5", "--format", "geojson", folder=folder))
    grid = Grid(run("--hour", "all", "--step", "5", "--format", "csv", folder=folder), 5)
    assert lines["type"] == "FeatureCollection"
    edges = [1.8, 3.5, 5.3, 7.0, 10.1, 14.0, 18.068, 21.0, 24.89, 28.0, 50.0]
    names = ["160m", "80m", "60m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m"]
    features = lines["features"]
    assert [(f["properties"]["utc_hour"], f["properties"]["mhz"], f["properties"]["band"]) for f in features] == [
        (hour, mhz, name) for hour in range(24) for mhz, name in zip(edges, names)]
    for feature in features:
        assert feature["geometry"]["type"] == "MultiLineString"
        assert feature["properties"]["date"] == "2031-06-21"
        assert feature["properties"]["from"]["lat"] == 45 and feature["properties"]["from"]["lon"] == -95
    checked = 0
    crossings = 0
    for feature in features:
        hour, level = feature["properties"]["utc_hour"], feature["properties"]["mhz"]
        ends = {-180: [], 180: []}
        for line in feature["geometry"]["coordinates"]:
            for longitude, latitude in line:
                assert -180 <= longitude <= 180 and -90 <= latitude <= 90, (longitude, latitude)
                value = grid.on_an_edge(hour, longitude, latitude)
                if value is not None:
                    assert abs(value - level) < 1e-3, (hour, level, longitude, latitude, value)
                    checked += 1
            for longitude, latitude in (line[0], line[-1]):
                if abs(longitude) == 180:
                    ends[longitude].append(round(latitude, 4))
        # A line that reaches the antimeridian goes on from the same point
        # on the other side.
        assert sorted(ends[-180]) == sorted(ends[180]), (hour, level, ends)
        crossings += len(ends[180])
    assert checked > 1000 and crossings > 0, (checked, crossings)
    (folder / "lines.geojson").write_text(json.dumps(lines))
    assert geometry_problems(folder / "lines.geojson", folder) == 0
    chosen = json.loads(run("--hour", "3", "--levels", "15,5,10,5", "--format", "geojson", folder=folder))
    assert [(f["properties"]["mhz"], f["properties"]["band"]) for f in chosen["features"]] == [
        (5, None), (10, None), (15, None)]


def signed_area(ring):
    return sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(ring, ring[1:]))


def inside(polygons, longitude, latitude):
    """Whether the point is in the MultiPolygon, its holes left out."""
    for polygon in polygons:
        crossings = 0
        for ring in polygon:
            for (x1, y1), (x2, y2) in zip(ring, ring[1:]):
                if (y1 > latitude) != (y2 > latitude) and longitude < x1 + (latitude - y1) * (x2 - x1) / (y2 - y1):
                    crossings += 1
        if crossings % 2:
            return True
    return False


def band_state(muf):
    if 14.0 <= f32(f32(0.85) * muf):
        return "good"
    return "open" if 14.0 <= muf else "closed"


def geojson_band_areas_hold_their_state(folder):
    areas = json.loads(run("--hour", "all", "--step", "10", "--band", "20m", "--format", "geojson", folder=folder))
    grid = Grid(run("--hour", "all", "--step", "10", "--format", "csv", folder=folder), 10)
    features = areas["features"]
    assert [(f["properties"]["utc_hour"], f["properties"]["state"]) for f in features] == [
        (hour, state) for hour in range(24) for state in ("good", "open")]
    states = {"good": 0, "open": 0, "closed": 0}
    for good, open_ in zip(features[0::2], features[1::2]):
        hour = good["properties"]["utc_hour"]
        for feature in (good, open_):
            assert feature["geometry"]["type"] == "MultiPolygon"
            assert feature["properties"]["band"] == "20m" and feature["properties"]["mhz"] == 14
            for polygon in feature["geometry"]["coordinates"]:
                assert signed_area(polygon[0]) > 0, "outer ring clockwise"
                assert all(signed_area(hole) < 0 for hole in polygon[1:]), "hole counter-clockwise"
        for latitude, longitude in grid.centres():
            muf = grid.at(hour, latitude, longitude)
            # On a level the point is on the edge, neither in nor out.
            if min(abs(muf - 14.0), abs(f32(0.85) * muf - 14.0)) < 1e-3:
                continue
            state = band_state(muf)
            states[state] += 1
            where = (inside(good["geometry"]["coordinates"], longitude, latitude),
                     inside(open_["geometry"]["coordinates"], longitude, latitude))
            assert where == (state == "good", state == "open"), (hour, latitude, longitude, muf, where)
    assert min(states.values()) > 100, states
    (folder / "areas.geojson").write_text(json.dumps(areas))
    assert geometry_problems(folder / "areas.geojson", folder) == 0


KML = "{http://www.opengis.net/kml/2.2}"
PNG = b"\x89PNG\r\n\x1a\n"


def png_size(data):
    assert data[:8] == PNG
    return struct.unpack(">II", data[16:24])


def overlays_of(kml_text):
    """The Placemark's coordinates and each overlay's (begin, end, href, box)."""
    document = ElementTree.fromstring(kml_text).find(KML + "Document")
    point = document.find(f"{KML}Placemark/{KML}Point/{KML}coordinates").text
    overlays = []
    for overlay in document.iter(KML + "GroundOverlay"):
        box = overlay.find(KML + "LatLonBox")
        overlays.append((overlay.find(f"{KML}TimeSpan/{KML}begin").text, overlay.find(f"{KML}TimeSpan/{KML}end").text,
                         overlay.find(f"{KML}Icon/{KML}href").text,
                         tuple(float(box.find(KML + side).text) for side in ("north", "south", "east", "west"))))
    return point, overlays


def kml_plays_the_day(folder):
    """24 overlays of the whole world, each an hour of the day, the last
    ending at the next year's first midnight; .kml names its pictures beside
    it, .kmz holds them."""
    for name in ("day.kml", "day.kmz"):
        run("--hour", "all", "--size", "400x300", "--plot", name, folder=folder, date="2031-12-31")
    hours = [f"2031-12-31T{hour:02}:00:00Z" for hour in range(24)] + ["2032-01-01T00:00:00Z"]
    point, overlays = overlays_of((folder / "day.kml").read_text())
    assert point == "-95,45", point
    assert [(begin, end) for begin, end, _, _ in overlays] == list(zip(hours, hours[1:]))
    assert all(box == (90, -90, 180, -180) for _, _, _, box in overlays)
    for _, _, href, _ in overlays:
        assert "/" not in href and png_size((folder / href).read_bytes()) == (400, 200), href
    with zipfile.ZipFile(folder / "day.kmz") as kmz:
        assert kmz.testzip() is None
        assert kmz.namelist()[0] == "doc.kml"
        point, packed = overlays_of(kmz.read("doc.kml"))
        assert [(begin, end) for begin, end, _, _ in packed] == list(zip(hours, hours[1:]))
        assert len({href for _, _, href, _ in packed}) == 24
        for _, _, href, _ in packed:
            assert png_size(kmz.read(href)) == (400, 200), href


def main():
    with tempfile.TemporaryDirectory() as name:
        folder = pathlib.Path(name)
        geotiff_is_the_csv_grid(folder)
        geojson_isolines_follow_the_grid(folder)
        geojson_band_areas_hold_their_state(folder)
        kml_plays_the_day(folder)
    return 0


if __name__ == "__main__":
    sys.exit(main())
