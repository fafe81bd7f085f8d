#!/usr/bin/env python3
"""ezdxf as the judge of what our DXF reader makes of other programs' files.

For each fixture written by make_fixtures.py, ezdxf's own reading is expanded the way a drawing
shows it (insertions and arrays expanded, polylines cut into lines and arcs, meshes into their
edges; dimensions, texts and attributes left out) and compared with what we read:
- the total curve length within 0.1 % (flattened curves are within 0.01 % of their size),
- every arc that lies in a plan plane as an arc of ours (centre, radius, end points),
- every straight segment of a file without flattened curves as a line of ours.

usage: ezdxf_read_peer.py PEER_TOOL FIXTURE_DIR
"""
import math
import os
import subprocess
import sys
from collections import Counter

try:
    import ezdxf
    from ezdxf import path as ezpath
except ImportError:
    print("FAIL: the ezdxf module is missing (python3-ezdxf, installed by scripts/setup)")
    sys.exit(1)

tool, fixtures = sys.argv[1], sys.argv[2]
failures = []

# Fixture, and whether straight segments are compared one by one (not where curves are
# flattened into many short lines).
FILES = [
    ("lwpolyline.dxf", False),
    ("insert.dxf", False),
    ("curves.dxf", False),
    ("polylines_R12.dxf", False),
    ("polylines_R2000.dxf", False),
    ("names.dxf", True),
]


def key(*values):
    return tuple(round(v, 4) + 0.0 for v in values)


def seg_key(a, b):
    a, b = key(*a), key(*b)
    return min(a, b), max(a, b)


class Theirs:
    def __init__(self):
        self.length = 0.0
        self.arcs = Counter()
        self.segments = Counter()

    def line(self, a, b):
        self.length += math.dist(a, b)
        self.segments[seg_key(a, b)] += 1

    def arc(self, e, full):
        r = e.dxf.radius
        sweep = 360.0 if full else (e.dxf.end_angle - e.dxf.start_angle) % 360.0 or 360.0
        self.length += r * math.radians(sweep)
        n = e.dxf.extrusion
        if abs(n.x) < 1e-12 and abs(n.y) < 1e-12:
            c = ezdxf.math.Vec3(ezdxf.math.OCS(n).to_wcs(e.dxf.center))
            if full:
                self.arcs[key(c.x, c.y, c.z, r) + ("full",)] += 1
            else:
                ct = e.construction_tool()
                s, t = ct.start_point, ct.end_point
                ocs = ezdxf.math.OCS(n)
                s = ezdxf.math.Vec3(ocs.to_wcs((s.x, s.y, 0)))
                t = ezdxf.math.Vec3(ocs.to_wcs((t.x, t.y, 0)))
                self.arcs[key(c.x, c.y, c.z, r) + seg_key((s.x, s.y), (t.x, t.y))] += 1

    def curve(self, e):
        points = list(ezpath.make_path(e).flattening(1e-5))
        self.length += sum(math.dist(points[i], points[i + 1]) for i in range(len(points) - 1))

    def faces(self, faces):
        edges = {}
        for f in faces:
            pts = [tuple(v) for v in f]
            if len(pts) == 4 and pts[2] == pts[3]:
                pts = pts[:3]
            for i in range(len(pts)):
                a, b = pts[i], pts[(i + 1) % len(pts)]
                if a != b:
                    edges[seg_key(a, b)] = (a, b)
        for a, b in edges.values():
            self.line(a, b)

    def entity(self, e):
        t = e.dxftype()
        if t == "LINE":
            self.line(tuple(e.dxf.start), tuple(e.dxf.end))
        elif t == "ARC":
            self.arc(e, False)
        elif t == "CIRCLE":
            self.arc(e, True)
        elif t == "ELLIPSE" and e.dxf.ratio == 1 and e.dxf.extrusion.isclose((0, 0, 1)):
            # A circle: an arc of ours.
            c, r = e.dxf.center, e.dxf.major_axis.magnitude
            self.length += 2 * math.pi * r
            self.arcs[key(c.x, c.y, c.z, r) + ("full",)] += 1
        elif t in ("ELLIPSE", "SPLINE"):
            self.curve(e)
        elif t == "LWPOLYLINE":
            for v in e.virtual_entities():
                self.entity(v)
        elif t == "POLYLINE":
            if e.is_poly_face_mesh:
                # Each face lists its vertices, then the face record itself.
                self.faces([[v.dxf.location for v in face[:-1]] for face in e.faces()])
            elif e.is_polygon_mesh:
                self.faces([[f.dxf.vtx0, f.dxf.vtx1, f.dxf.vtx2, f.dxf.vtx3]
                            for f in e.virtual_entities()])
            else:
                for v in e.virtual_entities():
                    self.entity(v)
        elif t == "INSERT":
            for cell in e.multi_insert():
                for v in cell.virtual_entities():
                    self.entity(v)


def ours(path):
    run = subprocess.run([tool, "dump", path], capture_output=True, text=True)
    if run.returncode != 0:
        failures.append("%s: our reader failed" % path)
        return None
    o = Theirs()
    for line in run.stdout.splitlines():
        f = line.split()
        kind, c = int(f[0]), [float(v) for v in f[1:7]]
        if kind == 2:
            o.length += math.dist(c[0:3], c[3:6])
            o.segments[seg_key(c[0:3], c[3:6])] += 1
        elif kind == 3:
            full = c[4] == 0 and c[5] == 360
            sweep = 360.0 if full else (c[5] - c[4]) % 360.0 or 360.0
            o.length += c[3] * math.radians(sweep)
            if full:
                o.arcs[key(c[0], c[1], c[2], c[3]) + ("full",)] += 1
            else:
                s = (c[0] + c[3] * math.cos(math.radians(c[4])),
                     c[1] + c[3] * math.sin(math.radians(c[4])))
                t = (c[0] + c[3] * math.cos(math.radians(c[5])),
                     c[1] + c[3] * math.sin(math.radians(c[5])))
                o.arcs[key(c[0], c[1], c[2], c[3]) + seg_key(s, t)] += 1
    return o


for name, by_segment in FILES:
    path = os.path.join(fixtures, name)
    theirs = Theirs()
    for e in ezdxf.readfile(path).modelspace():
        theirs.entity(e)
    o = ours(path)
    if o is None:
        continue
    if abs(o.length - theirs.length) > 1e-3 * theirs.length:
        failures.append("%s: total length %.6f, ezdxf %.6f" % (name, o.length, theirs.length))
    if o.arcs != theirs.arcs:
        failures.append("%s: arcs differ: ours only %s, ezdxf only %s"
                        % (name, dict(o.arcs - theirs.arcs), dict(theirs.arcs - o.arcs)))
    if by_segment and o.segments != theirs.segments:
        failures.append("%s: lines differ: ours only %s, ezdxf only %s"
                        % (name, dict(o.segments - theirs.segments),
                           dict(theirs.segments - o.segments)))
    print("%s: length %.4f (ezdxf %.4f), %d arcs" % (name, o.length, theirs.length,
                                                     sum(theirs.arcs.values())))

if failures:
    print("FAIL")
    for f in failures:
        print("  " + f)
    sys.exit(1)
print("ezdxf read peer: all checks passed")
