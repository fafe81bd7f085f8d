#!/usr/bin/env python3
"""Writes the small DXF fixtures of the reading tests with ezdxf (python3-ezdxf).

usage: make_fixtures.py OUT_DIR   (tests/fixtures/cadio/peer; the outputs are kept in the tree)

Each file holds what other programs write: LWPOLYLINE with bulges, blocks and their insertions
(scaled, rotated, arrays, nested, mirrored, in tilted planes, with attributes), dimensions,
splines, ellipses, old-style polylines in all their kinds, and names in the wrong places.
"""
import math
import os
import sys

import ezdxf

out = sys.argv[1]
os.makedirs(out, exist_ok=True)


def save(doc, name, fmt="asc"):
    path = os.path.join(out, name)
    doc.saveas(path, fmt=fmt)
    print("wrote", path)


# ---- LWPOLYLINE -------------------------------------------------------------------------
doc = ezdxf.new("R2000")
msp = doc.modelspace()
# (x, y, start width, end width, bulge)
msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (10, 0, 0, 0, 0), (10, 5, 0, 0, -1), (0, 5, 0, 0, 2)],
                   format="xyseb", close=True, dxfattribs={"layer": "2", "color": 1})
msp.add_lwpolyline([(20, 0), (25, 0), (25, 4)], dxfattribs={"layer": "3"})
msp.add_lwpolyline([(0, 0, 0.3), (4, 0, 0), (4, 4, 0)], format="xyb",
                   dxfattribs={"elevation": 2.5, "extrusion": (0, 0, -1)})
msp.add_lwpolyline([(0, 0), (3, 0), (3, 2)], close=True, dxfattribs={"extrusion": (1, 1, 1)})
save(doc, "lwpolyline.dxf")

# ---- blocks and insertions --------------------------------------------------------------
doc = ezdxf.new("R2000")
msp = doc.modelspace()
part = doc.blocks.new("PART", base_point=(5, 5))
part.add_line((5, 5), (15, 5))
part.add_arc((10, 10), 3, 0, 120)
part.add_circle((5, 12), 1.5)
part.add_lwpolyline([(0, 0, 0.4), (4, 1, 0), (2, 3, 0)], format="xyb")
part.add_attdef("NUMBER", (5, 0), dxfattribs={"height": 1})
outer = doc.blocks.new("OUTER")
outer.add_blockref("PART", (0, 0), dxfattribs={"rotation": 90})
outer.add_line((0, 0), (0, -7))
unused = doc.blocks.new("UNUSED")
unused.add_line((100, 100), (200, 200))
msp.add_blockref("PART", (0, 0))
msp.add_blockref("PART", (50, 20), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 30})
msp.add_blockref("PART", (-40, 0), dxfattribs={
    "column_count": 3, "row_count": 2, "column_spacing": 20, "row_spacing": 25})
msp.add_blockref("PART", (0, -60), dxfattribs={"xscale": -1})
msp.add_blockref("OUTER", (100, 0), dxfattribs={"xscale": 0.5, "yscale": 0.5})
msp.add_blockref("PART", (0, 100), dxfattribs={"extrusion": (0, 0, -1)})
msp.add_blockref("PART", (30, 100), dxfattribs={"extrusion": (0, 1, 1)})
msp.add_blockref("PART", (80, -60), dxfattribs={"xscale": 2, "yscale": 1})
ref = msp.add_blockref("PART", (-80, -60))
ref.add_auto_attribs({"NUMBER": "LINE"})
dim = msp.add_linear_dim(base=(0, -20), p1=(0, -15), p2=(30, -15))
dim.render()
msp.add_text("EOF", dxfattribs={"insert": (0, -30)})
save(doc, "insert.dxf")

# ---- SPLINE and ELLIPSE -----------------------------------------------------------------
doc = ezdxf.new("R2000")
msp = doc.modelspace()
msp.add_open_spline([(0, 0), (10, 10), (20, -5), (30, 5), (40, 0)], degree=3)
msp.add_rational_spline([(0, 20), (10, 30), (20, 20)], weights=[1, 0.7071, 1], degree=2)
msp.add_spline_control_frame([(0, 40), (10, 45), (20, 38), (35, 44)])
msp.add_ellipse((60, 0), major_axis=(10, 0), ratio=0.5)
msp.add_ellipse((60, 30), major_axis=(5, 5), ratio=0.3, start_param=0.5, end_param=4)
msp.add_ellipse((90, 0), major_axis=(0, 6), ratio=1)
msp.add_ellipse((90, 30), major_axis=(4, 0, 0), ratio=0.5,
                dxfattribs={"extrusion": (0, 1, 0)})
save(doc, "curves.dxf")

# ---- old-style polylines ----------------------------------------------------------------
for version in ("R12", "R2000"):
    doc = ezdxf.new(version)
    msp = doc.modelspace()
    p = msp.add_polyline2d([(0, 0), (10, 0), (10, 5)], close=True)
    p.vertices[0].dxf.bulge = 0.5
    p.vertices[2].dxf.bulge = -0.25
    msp.add_polyline3d([(0, 10, 0), (5, 10, 3), (5, 15, 6)], close=True)
    msp.add_polyline2d([(20, 0), (24, 0), (24, 3)], dxfattribs={"extrusion": (0, -1, 1),
                                                                 "elevation": (0, 0, 2)})
    mesh = msp.add_polymesh(size=(3, 4))
    for m in range(3):
        for n in range(4):
            mesh.set_mesh_vertex((m, n), (40 + 3 * n, 3 * m, (m * n) % 3))
    face = msp.add_polyface()
    face.append_faces([[(60, 0, 0), (65, 0, 0), (65, 5, 0), (60, 5, 0)],
                       [(65, 0, 0), (70, 0, 0), (70, 5, 2), (65, 5, 0)]])
    save(doc, "polylines_%s.dxf" % version)

# ---- names in the wrong places ----------------------------------------------------------
doc = ezdxf.new("R2000")
msp = doc.modelspace()
block = doc.blocks.new("CIRCLE")
block.add_line((0, 0), (1, 0))
msp.add_text("LINE", dxfattribs={"insert": (3, 3)})
msp.add_text("EOF", dxfattribs={"insert": (3, 5)})
msp.add_line((1, 2), (3, 4), dxfattribs={"layer": "CIRCLE"})
msp.add_blockref("CIRCLE", (10, 0))
save(doc, "names.dxf")

# ---- files that read as no drawing ------------------------------------------------------
doc = ezdxf.new("R2000")
doc.modelspace().add_text("only text", dxfattribs={"insert": (0, 0)})
doc.modelspace().add_mtext("and more")
save(doc, "text_only.dxf")
doc = ezdxf.new("R2000")
doc.modelspace().add_line((0, 0), (1, 1))
save(doc, "binary.dxf", fmt="bin")
