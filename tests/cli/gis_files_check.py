"""Runs the batch command on the example with the point file and the drawing
by code, then reads them with independent readers: the point file with
Python's csv (header, column order, UTF-8 notes) against the coordinates the
example was generated from; the drawing with ezdxf (audit, layer table with
colours and levels, each point on its code's layer, the names on their own).

Usage: gis_files_check.py KAVU_CLI EXAMPLES_FOLDER WORK_FOLDER
"""
import csv
import os
import shutil
import subprocess
import sys

import ezdxf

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

print("ok")
