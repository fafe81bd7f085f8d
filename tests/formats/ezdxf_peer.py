#!/usr/bin/env python3
"""ezdxf as a peer of our DXF reader and writer.

1. The DXF we write loads in ezdxf without recovery, its audit finds no error, and ezdxf sees
   the same entities, layers, colours and coordinates.
2. DXF files that ezdxf writes (points, lines, arcs, circles, old-style polylines open and
   closed) read into the elements they describe.

usage: ezdxf_peer.py PEER_TOOL WORK_DIR
"""
import math
import os
import subprocess
import sys

try:
    import ezdxf
except ImportError:
    print("FAIL: the ezdxf module is missing (python3-ezdxf, installed by scripts/setup)")
    sys.exit(1)

tool, work = sys.argv[1], sys.argv[2]
os.makedirs(work, exist_ok=True)
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def close(a, b, tol=1e-4):
    return all(abs(x - y) <= tol for x, y in zip(a, b))


# ---- 1. ours, read by ezdxf -------------------------------------------------------------------
ours = os.path.join(work, "ours.dxf")
subprocess.run([tool, "write", ours], check=True)
doc = ezdxf.readfile(ours)  # raises on a structure it cannot load
auditor = doc.audit()
check(not auditor.has_errors, "audit errors: %s" % [str(e.message) for e in auditor.errors])

# What the tool wrote (type, layer, colour, geometry); see cadio_peer_tool.cpp.
expected = [
    ("POINT", "1", 3, (1, 2, 0)),
    ("POINT", "5", 1, (-3.5, 4.25, 1.5)),
    ("LINE", "1", 1, (0, 0, 0, 10, 5, 0)),
    ("LINE", "2", 5, (-12345.6789, -2345.6789, 0, 4567.8912, 5678.9123, 0)),
    ("LINE", "3", 2, (1, 1, 2, 3, 3, 2)),
    ("ARC", "1", 11, (5, 5, 0, 2.5, 0, 90)),
    ("ARC", "4", 6, (-1234.5678, -2345.6789, 0, 1000.125, 12.5, 300.25)),
    ("ARC", "2", 3, (0, 0, 0, 3, 0, 360)),
    ("ARC", "2", 8, (20, -5, 0, 1.5, 270, 45)),
    ("CIRCLE", "6", 4, (7, 8, 0, 1.25)),
]
seen = []
for e in doc.modelspace():
    t = e.dxftype()
    if t == "POINT":
        g = tuple(e.dxf.location)
    elif t == "LINE":
        g = tuple(e.dxf.start) + tuple(e.dxf.end)
    elif t == "ARC":
        g = tuple(e.dxf.center) + (e.dxf.radius, e.dxf.start_angle, e.dxf.end_angle)
    elif t == "CIRCLE":
        g = tuple(e.dxf.center) + (e.dxf.radius,)
    else:
        g = ()
    seen.append((t, e.dxf.layer, e.dxf.color, g))
check(len(seen) == len(expected), "ezdxf sees %d entities, we wrote %d" % (len(seen), len(expected)))
for s, x in zip(seen, expected):
    check(s[:3] == x[:3] and close(s[3], x[3]), "ezdxf sees %s, we wrote %s" % (s, x))
check(sorted({s[1] for s in seen}) == sorted({x[1] for x in expected}), "layers differ")

# ---- 2. theirs, read by us --------------------------------------------------------------------
def dump(path):
    out = subprocess.run([tool, "dump", path], check=True, capture_output=True, text=True).stdout
    rows = []
    for line in out.splitlines():
        f = line.split()
        rows.append((int(f[0]), tuple(float(v) for v in f[1:7]), f[7], int(f[8]), int(f[9]), int(f[10])))
    return rows


for version in ("R12", "R2000"):
    theirs = ezdxf.new(version)
    msp = theirs.modelspace()
    msp.add_point((1, 2, 3), dxfattribs={"layer": "7", "color": 1})
    msp.add_line((0, 0), (10, 5), dxfattribs={"layer": "2", "color": 5, "linetype": "DASHED"})
    msp.add_arc((5, 5), 2.5, 30, 120, dxfattribs={"color": 2})
    msp.add_circle((7, 8), 1.25, dxfattribs={"layer": "3", "color": 4})
    msp.add_polyline2d([(0, 0), (4, 0), (4, 3)], close=True, dxfattribs={"layer": "4", "color": 6})
    msp.add_polyline2d([(10, 10), (12, 10), (12, 14)], close=False, dxfattribs={"layer": "5"})
    theirs_path = os.path.join(work, "theirs_%s.dxf" % version)
    theirs.saveas(theirs_path)
    rows = dump(theirs_path)
    lime, red, yellow, teal, blue = "FF00FF00", "FFFF0000", "FFFFFF00", "FF008080", "FF0000FF"
    want = [
        (1, (1, 2, 3, 0, 0, 0), red, 7, 0, 1),
        (2, (0, 0, 0, 10, 5, 0), blue, 2, 1, 1),
        (3, (5, 5, 0, 2.5, 30, 120), yellow, 1, 1, 1),
        (3, (7, 8, 0, 1.25, 0, 360), teal, 3, 1, 1),
        (2, (0, 0, 0, 4, 0, 0), lime, 4, 1, 1),
        (2, (4, 0, 0, 4, 3, 0), lime, 4, 1, 1),
        (2, (4, 3, 0, 0, 0, 0), lime, 4, 1, 1),
        (2, (10, 10, 0, 12, 10, 0), lime, 5, 1, 1),
        (2, (12, 10, 0, 12, 14, 0), lime, 5, 1, 1),
    ]
    # A polyline's segments take the colour of their vertices, which ezdxf writes without one
    # (the colour stays on the POLYLINE header): they read in the default lime.
    check(len(rows) == len(want), "%s: we read %d elements, expected %d: %s" % (version, len(rows), len(want), rows))
    for r, w in zip(rows, want):
        check(r[0] == w[0] and close(r[1], w[1]) and r[2:] == w[2:],
              "%s: we read %s, expected %s" % (version, r, w))

if failures:
    print("FAIL")
    for f in failures:
        print("  " + f)
    sys.exit(1)
print("ezdxf peer: all checks passed")
