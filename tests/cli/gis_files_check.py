"""Runs the batch command on the example with the point file and the drawing
by code, then reads them with independent readers: the point file with
Python's csv (header, column order, UTF-8 notes) against the coordinates the
example was generated from; the drawing with ezdxf (audit, layer table with
colours and levels, each point on its code's layer, the names on their own);
the GeoPackage, shapefiles, KML and GeoJSON with GDAL (layers, counts, Unicode
names, reference system, the WGS 84 coordinates), in a local plane too.

Usage: gis_files_check.py KAVU_CLI EXAMPLES_FOLDER WORK_FOLDER
"""
import csv
import io
import os
import shutil
import subprocess
import sys

import ezdxf
from osgeo import gdal, ogr, osr

cli, examples, work = (os.path.abspath(a) for a in sys.argv[1:4])
shutil.rmtree(work, ignore_errors=True)
os.makedirs(os.path.join(work, "config"))
shutil.copy(os.path.join(examples, "job1.asc"), work)
# The code table installed beside the program, not a user's copy.
env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"))
run = subprocess.run(
    [cli, "--seed", "1", "--crs", "EPSG:9210", "--csv", "job1.csv", "--dxf-layers", "job1.asc"],
    cwd=work, env=env, capture_output=True)
assert run.returncode == 0, (run.returncode, run.stdout, run.stderr)

# The generated truth: point NAME X Y H [CODE [NOTE]], TCVN3.
truth = {}
with open(os.path.join(examples, "job1.expected.txt"), "rb") as f:
    for line in f:
        words = line.split()
        if words[0] == b"point":
            truth[words[1].decode()] = words[2:]

with open(os.path.join(work, "job1.csv"), newline="", encoding="utf-8") as f:
    rows = list(csv.reader(f))
assert rows[0] == ["name", "X_north_EPSG9210", "Y_east_EPSG9210", "H", "code", "note"], rows[0]
assert len(rows) == 1 + len(truth), len(rows)
for name, x, y, h, code, note in rows[1:]:
    want = truth[name]
    for got, expected in zip((x, y, h), want[:3]):
        assert abs(float(got) - float(expected)) <= 0.0015, (name, got, expected)
    assert code == (want[3].decode() if len(want) > 3 else ""), (name, code)
notes = {row[0]: row[5] for row in rows[1:]}
assert notes["5"] == "đường" and notes["10"] == "nhà", (notes["5"], notes["10"])

# The installed table: D roads, R/T/G boundaries, N houses, others the rest;
# the layers' colours and, as comments, their levels.
layer_of = {"D": "DUONG", "R": "RANH_RAO", "T": "RANH_TUONG", "G": "RANH_THUA", "N": "NHA"}
doc = ezdxf.readfile(os.path.join(work, "job1.dxf"))
auditor = doc.audit()
assert not auditor.has_errors, [str(e) for e in auditor.errors]
colours = {layer.dxf.name: layer.color for layer in doc.layers}
for name, colour in {"KHONG_CHE": 1, "TRAM_MAY": 1, "TEN_DIEM": 7, "DIEM_CHI_TIET": 3,
                     "RANH_RAO": 2, "NHA": 4, "DUONG": 6}.items():
    assert colours.get(name) == colour, (name, colours)
with open(os.path.join(work, "job1.dxf"), "rb") as f:
    assert b"999\r\nkavu layer RANH_RAO level 10\r\n" in f.read()
msp = doc.modelspace()
points = msp.query("POINT")
labels = msp.query("TEXT")
assert len(labels) == len(points), (len(labels), len(points))
assert all(t.dxf.layer == "TEN_DIEM" for t in labels)
by_place = {}
for p in points:
    by_place.setdefault((round(p.dxf.location.y, 3), round(p.dxf.location.x, 3)), set()).add(p.dxf.layer)
for name, want in truth.items():
    code = want[3].decode() if len(want) > 3 else ""
    place = (round(float(want[0]), 3), round(float(want[1]), 3))
    assert layer_of.get(code, "DIEM_CHI_TIET") in by_place.get(place, ()), (name, place)
stations = [p for p in points if p.dxf.layer == "TRAM_MAY"]
assert len(stations) == 5, len(stations)  # DC01, DC03, DC04, CP1 and CP2 (set out)
assert len([p for p in points if p.dxf.layer == "KHONG_CHE"]) == 1  # DC02


def features(path):
    """(layer, its system, name, point (first axis, second), real columns) of
    each feature of a file: the system as "EPSG:9210", or the name of one
    without a code; the name "ten", or the "name" of KML and GeoJSON."""
    found = []
    data = gdal.OpenEx(path, gdal.OF_VECTOR)
    for layer in (data.GetLayer(i) for i in range(data.GetLayerCount())):
        ref, srs = layer.GetSpatialRef(), ""
        if ref is not None:
            ref.AutoIdentifyEPSG()
            code = ref.GetAuthorityCode(None)
            srs = f"{ref.GetAuthorityName(None)}:{code}" if code else ref.GetName()
        for f in layer:
            items = f.items()
            name = next((items[k] for k in ("Name", "name", "ten") if k in items), "")
            g = f.GetGeometryRef()
            point = (g.GetX(), g.GetY()) if g and ogr.GT_Flatten(g.GetGeometryType()) == ogr.wkbPoint else None
            reals = {k: v for k, v in items.items() if isinstance(v, float)}
            found.append((layer.GetName(), srs, name, point, reals))
    return found


def run_gis(folder, book, options):
    os.makedirs(folder)
    with open(os.path.join(folder, "job.asc"), "wb") as f:
        f.write(book)
    done = subprocess.run([cli, "--seed", "1", *options, "job.asc"], cwd=folder, env=env, capture_output=True)
    if done.returncode == 64 and b"built without" in done.stderr:
        print("skipped (built without GDAL or PROJ):", options)
        return None
    assert done.returncode == 0, (done.returncode, done.stdout, done.stderr)
    return done.stdout.decode()


gdal.UseExceptions()
# The example with its point 1 named "Đ1" (0xA7 in TCVN3), the files in the
# job's system; the KML and GeoJSON in WGS 84.
with open(os.path.join(examples, "job1.asc"), "rb") as f:
    book = f.read().replace(b"\r\n1       0774422", b"\r\n\xa71      0774422", 1)
gis = os.path.join(work, "gis")
out = run_gis(gis, book, ["--crs", "tm3:105-45", "--gpkg", "job.gpkg", "--shp", "job-shp",
                          "--kml", "job.kml", "--geojson", "job.geojson"])
if out is not None:
    assert "Hệ tọa độ: EPSG:9210 VN-2000 / TM-3 105-45" in out, out
    # 100 detail points (each with its sight line), 4 stations, 4 control
    # points used and 2 pegs set out.
    counts = {"diem": 100, "tram": 4, "khong_che": 6, "tia_ngam": 100}
    shp = []
    for layer in counts:
        shp += features(os.path.join(gis, "job-shp", layer + ".shp"))
        with open(os.path.join(gis, "job-shp", layer + ".cpg")) as f:
            assert f.read() == "UTF-8", layer
    for file in (features(os.path.join(gis, "job.gpkg")), shp):
        got = {layer: sum(1 for f in file if f[0] == layer) for layer in counts}
        assert got == counts, got
        for layer, srs, name, point, reals in file:
            assert srs == "EPSG:9210", (layer, srs)
            if layer != "tia_ngam":  # the easting first
                assert abs(point[0] - reals["y"]) < 1e-6 and abs(point[1] - reals["x"]) < 1e-6, name
        names = {f"{f[0]} {f[2]}" for f in file}
        assert {"diem Đ1", "khong_che DC01", "khong_che CP1"} <= names, names
    assert not [n for n in os.listdir(gis) if n.endswith(".kavu-tmp")], os.listdir(gis)
    # Each point where the decree's transformation (by hand, as +towgs84 in
    # position-vector form) puts what the GeoJSON gives as its plane
    # coordinates (the KML's by name), to a millimetre.
    vn = osr.SpatialReference()
    vn.ImportFromProj4("+proj=tmerc +lat_0=0 +lon_0=105.75 +k=0.9999 +x_0=500000 +y_0=0 +ellps=WGS84"
                       " +towgs84=-191.90441429,-39.30318279,-111.45032835,0.00928836,-0.01975479,"
                       "0.00427372,0.252906278 +units=m +no_defs")
    wgs = osr.SpatialReference()
    wgs.ImportFromEPSG(4326)
    wgs.SetAxisMappingStrategy(osr.OAMS_TRADITIONAL_GIS_ORDER)
    to_wgs = osr.CoordinateTransformation(vn, wgs)
    json, kml = features(os.path.join(gis, "job.geojson")), features(os.path.join(gis, "job.kml"))
    assert len(json) == len(kml) == 110, (len(json), len(kml))
    plane = {f[2]: (f[4]["x"], f[4]["y"]) for f in json}
    assert "Đ1" in plane
    for layer, srs, name, point, reals in json + kml:
        x, y = plane[name]
        lon, lat, _ = to_wgs.TransformPoint(y, x)
        assert abs(point[0] - lon) < 1e-8 and abs(point[1] - lat) < 1e-8, (name, point, lon, lat)

# Without a system the layers are in the local plane; with heights off no
# layer has a height and the point file's H column stays empty; the station's
# check residual (270 degrees 10 seconds read where the check point lies at
# 270 degrees) is in arc seconds.
local = os.path.join(work, "local")
out = run_gis(local, b"TR A 1000 1000 10\r\nTR B 900 1000 10\r\nTR C 1000 1100 10\r\n"
              b"TR A 1.5\r\nDKD B\r\nP1 0900000 10.000 0900000 1.5 NH\r\n"
              b"K1 2700010 100.000 0900000 1.5 C kt\r\n",
              ["--no-heights", "--gpkg", "job.gpkg", "--csv", "job.csv"])
if out is not None:
    assert "Hệ tọa độ" not in out, out
    with open(os.path.join(local, "job.csv"), "rb") as f:
        assert f.read() == b"name,X_north_local,Y_east_local,H,code,note\r\nP1,1000.000,990.000,,NH,\r\n"
    residuals = []
    for layer, srs, name, point, reals in features(os.path.join(local, "job.gpkg")):
        assert "EPSG" not in srs and "h" not in reals, (layer, name, srs)
        if layer == "tram":
            residuals.append(reals["sai_so_kt"])
    assert residuals == [10], residuals

# The point file quotes a field with a comma, a quote or a line end, its
# quotes doubled; other fields stand as they are. The KML says the same in
# XML: the note after the coordinates, its quotes as entities, no control
# character.
quoted = os.path.join(work, "quoted")
out = run_gis(quoted, b"TR A 1000 1000 10\r\nTR B 900 1000 10\r\nTR A 1.5\r\nDKD B\r\n"
              b'P1 0900000 10.000 0900000 1.5 NH ghi,"chu"\r\nP2 0900000 20.000 0900000 1.5 NH a"b\r\n'
              b"P3 0900000 30.000 0900000 1.5 NH pl\x01ain\r\n",
              ["--csv", "job.csv", "--crs", "EPSG:9210", "--kml", "job.kml"])
if out is not None:
    with open(os.path.join(quoted, "job.csv"), "rb") as f:
        text = f.read()
    assert text.endswith(b'\r\nP1,1000.000,990.000,10.000,NH,"ghi,""chu"""\r\n'
                         b'P2,1000.000,980.000,10.000,NH,"a""b"\r\nP3,1000.000,970.000,10.000,NH,pl\x01ain\r\n'), text
    rows = list(csv.reader(io.StringIO(text.decode(), newline="")))
    assert [row[5] for row in rows[1:]] == ['ghi,"chu"', 'a"b', "pl\x01ain"], rows
    with open(os.path.join(quoted, "job.kml"), encoding="utf-8") as f:
        kml = f.read()
    for description in ("X 1000.000, Y 990.000, H 10.000, ghi,&quot;chu&quot;<",
                        "X 1000.000, Y 970.000, H 10.000, plain<"):
        assert description in kml, (description, kml)

print("ok")
