#!/usr/bin/python3
"""Real plate, pointed cones and cylinders end to end through flarepat-cli, checked with
geometry of their own (shapely, ezdxf), not with the program's formulas.

usage: plate_check.py FLAREPAT_CLI WORK_DIR

The neutral surface is built as the typed wall surface offset across the plate (shapely's
offset of the wall's profile in the r-z plane, the axis at r = 0). Its crossings with the end
planes are the neutral diameters; its distances from the axis crossing are the radii the
pattern must have to roll up into it. The saved pattern (DXF, read by ezdxf) must carry arcs
of those radii whose lengths are the neutral circumferences, and edges of the neutral wall's
length. Sheets are checked by nesting_check.py beside this file.
"""
import json, math, os, subprocess, sys
import ezdxf
from shapely.geometry import LineString, Polygon, box
from shapely.ops import unary_union

CLI, WORK = sys.argv[1], sys.argv[2]
HERE = os.path.dirname(os.path.abspath(__file__))
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)


def near(a, b, tol, what):
    check(abs(a - b) <= tol, f"{what}: {a} != {b} (tolerance {tol})")


def calc(name, *args):
    os.makedirs(WORK, exist_ok=True)
    pat, sheet = os.path.join(WORK, name + ".p.dxf"), os.path.join(WORK, name + ".s.dxf")
    run = subprocess.run([CLI, "calc", *args, "--json", "--save-pattern", pat, "--save-sheet",
                          sheet], capture_output=True, text=True)
    check(run.returncode == 0, f"{name}: status {run.returncode} {run.stdout} {run.stderr}")
    return json.loads(run.stdout), pat, sheet


def neutral_profile(A, B, H, shift):
    """The wall's profile offset by `shift` away from the axis (negative: towards it), as a
    long line: (r at z = 0, r at z = H, distance along it from the axis crossing at z = 0 and
    at z = H)."""
    far = 10.0
    a, b = (A / 2, 0.0), (B / 2, H)
    d = (b[0] - a[0], b[1] - a[1])
    line = LineString([(a[0] - far * d[0], a[1] - far * d[1]), (b[0] + far * d[0], b[1] + far * d[1])])
    # The profile runs up and in; its right-hand side faces away from the axis.
    off = line if shift == 0 else line.parallel_offset(abs(shift), "right" if shift > 0 else "left")
    def cross(z):
        return off.intersection(LineString([(-1e7, z), (1e7, z)]))
    p0, pH = cross(0.0), cross(H)
    apex = off.intersection(LineString([(0, -1e7), (0, 1e7)]))
    if apex.is_empty:  # a cylinder's wall never meets the axis
        return p0.x, pH.x, None, None
    return p0.x, pH.x, apex.distance(p0), apex.distance(pH)


def outline(path):
    arcs, lines = [], []
    for e in ezdxf.readfile(path).modelspace():
        if e.dxftype() == "ARC":
            span = (e.dxf.end_angle - e.dxf.start_angle) % 360 or 360
            arcs.append((e.dxf.radius, math.radians(span)))
        elif e.dxftype() == "LINE":
            lines.append(math.dist((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)))
    return sorted(arcs, reverse=True), sorted(lines)


def nesting(sheet, clearance):
    run = subprocess.run([sys.executable, os.path.join(HERE, "nesting_check.py"), sheet,
                          str(clearance), str(clearance)], capture_output=True, text=True)
    check(run.returncode == 0, f"{sheet}: {run.stdout} {run.stderr}")
    return json.loads(run.stdout)


# Each surface the diameters may describe, the K-factor off the middle too, and a half cone:
# the wall of plate t offset from the typed surface by how far the neutral fibre lies from it.
cases = [
    # name, typed surface, K, full, shift of the neutral fibre from the typed surface
    ("inside", "inside", 0.5, True, lambda t, K: K * t),
    ("outside", "outside", 0.5, True, lambda t, K: -(1 - K) * t),
    ("mean_k03", "mean", 0.3, True, lambda t, K: (K - 0.5) * t),
    ("inside_k044_half", "inside", 0.44, False, lambda t, K: K * t),
]
A, B, H, t = 1000.0, 500.0, 500.0, 10.0
for name, ref, K, full, shift in cases:
    args = ["--diameter-a", "1000", "--diameter-b", "500", "--height", "500", "--thickness", "10",
            "--diameters", ref, "--k-factor", str(K), "--sheet-width", "3000",
            "--sheet-height", "2500", "--clearance", "5"]
    if not full:
        args.append("--half")
    j, pat, sheet = calc(name, *args)
    s = j["state"]
    r0, rH, R, r = neutral_profile(A, B, H, shift(t, K))
    near(s["neutral_diameter_a"], 2 * r0, 1e-6, f"{name} neutral A")
    near(s["neutral_diameter_b"], 2 * rH, 1e-6, f"{name} neutral B")
    near(s["large_radius"], R, 1e-6, f"{name} large radius")
    near(s["small_radius"], r, 1e-6, f"{name} small radius")
    share = 1 if full else 0.5
    arcs, lines = outline(pat)
    check(len(arcs) == 2 and len(lines) == 2, f"{name}: outline {arcs} {lines}")
    # Drawing files keep four decimals of the angles: 1e-4 degrees along a radius of 1000.
    near(arcs[0][0] * arcs[0][1], share * math.pi * 2 * r0, 5e-3, f"{name} outer arc length")
    near(arcs[1][0] * arcs[1][1], share * math.pi * 2 * rH, 5e-3, f"{name} inner arc length")
    for edge in lines:
        near(edge, math.hypot(r0 - rH, H), 1e-3, f"{name} edge length")
    check(s["diameters"] == ref and s["shape"] == "frustum", f"{name}: {s['diameters']} {s['shape']}")
    near(s["bevel_angle"], math.degrees(math.atan((A - B) / 2 / H)), 1e-9, f"{name} bevel")
    near(s["end_step"], t * math.sin(math.atan((A - B) / 2 / H)), 1e-9, f"{name} step")
    n = nesting(sheet, 5)
    check(n["pieces"] == s["count_as_given"] + s["count_turned"] and n["pieces"] > 0,
          f"{name}: {n['pieces']} pieces drawn, counts {s['count_as_given']} {s['count_turned']}")

# The worked example to two decimals, with steel's weight and the cut length.
j, pat, _ = calc("worked", "--diameter-a", "1000", "--diameter-b", "500", "--height", "500",
                 "--thickness", "10", "--material", "steel", "--units", "mm")
s = j["state"]
for key, value in [("neutral_diameter_a", 1011.18), ("neutral_diameter_b", 511.18),
                   ("large_radius", 1130.53), ("small_radius", 571.52), ("flat_angle", 161.00)]:
    near(round(s[key], 2), value, 1e-9, f"worked example {key}")
R, r, fa = s["large_radius"], s["small_radius"], math.radians(s["flat_angle"])
# Area from the sector's polygon (shapely), weight at 7.85 g/cm3 in kg.
from shapely.geometry import Polygon
n = 20000
ring = [(R * math.cos(math.pi / 2 - fa / 2 + fa * k / n), R * math.sin(math.pi / 2 - fa / 2 + fa * k / n)) for k in range(n + 1)]
ring += [(r * math.cos(math.pi / 2 + fa / 2 - fa * k / n), r * math.sin(math.pi / 2 + fa / 2 - fa * k / n)) for k in range(n + 1)]
poly = Polygon(ring)
near(s["area"], poly.area, 1e-5 * poly.area, "worked example area")
near(s["cut_length"], poly.exterior.length, 1e-5 * poly.exterior.length, "worked example cut length")
near(s["weight"], poly.area * 10 * 7.85 / 1e6, 1e-4, "worked example weight (kg)")
check(s["units"] == "mm", "worked example units")
check(ezdxf.readfile(pat).header.get("$INSUNITS") == 4, "mm pattern declares $INSUNITS 4")

# Area, cut length and weight of every shape against polygons of the neutral surface built
# here: the annular sector (a plain sector for a pointed cone) from the offset wall, the
# rectangle of a cylinder, and a piece of a cone cut into segments with a weld gap (the sector
# of one segment less half the gap along each seam). Steel is 7.85 g/cm3; in pounds per cubic
# inch that is 7.85 / 27.679904710203.
def sector_polygon(R, r, angle_deg, n=20000):
    a0, a1 = math.radians(90 - angle_deg / 2), math.radians(90 + angle_deg / 2)
    outer = [(R * math.cos(a0 + (a1 - a0) * k / n), R * math.sin(a0 + (a1 - a0) * k / n))
             for k in range(n + 1)]
    inner = [(r * math.cos(a1 - (a1 - a0) * k / n), r * math.sin(a1 - (a1 - a0) * k / n))
             for k in range(n + 1)] if r > 0 else [(0.0, 0.0)]
    return Polygon(outer + inner)


def cone_polygon(A, B, H, shift, share=1.0):
    r0, rH, R, r = neutral_profile(A, B, H, shift)
    if R is None:  # a cylinder: the neutral circumference by the height
        return box(0, 0, share * math.pi * 2 * r0, H)
    # Rolled up, the outer arc is the neutral circumference at the large end; a pointed cone's
    # sector runs down to the apex of its neutral cone.
    return sector_polygon(R, 0 if B == 0 else r, math.degrees(share * 2 * math.pi * r0 / R))


def piece_polygon(A, B, H, shift, segments, gap):
    r0, _, R, r = neutral_profile(A, B, H, shift)
    flat = math.degrees(2 * math.pi * r0 / R)
    phi = flat / segments
    wedge = sector_polygon(R, r, phi)
    seams = unary_union([LineString([(0, 0), (3 * R * math.cos(math.radians(a)),
                                              3 * R * math.sin(math.radians(a)))])
                         .buffer(gap / 2, cap_style=2) for a in (90 - phi / 2, 90 + phi / 2)])
    return wedge.difference(seams)


steel_mm = 7.85e-6  # kg/mm3
steel_in = 7.85 / 27.679904710203  # lb/in3
# name, options, model polygon, thickness, density in the job's units
shapes = [
    ("frustum", ["--diameter-a", "1000", "--diameter-b", "500", "--height", "500"],
     cone_polygon(1000, 500, 500, 5), 10, steel_mm),
    ("half frustum", ["--diameter-a", "1000", "--diameter-b", "500", "--height", "500", "--half"],
     cone_polygon(1000, 500, 500, 5, 0.5), 10, steel_mm),
    ("pointed", ["--diameter-a", "400", "--diameter-b", "0", "--height", "300"],
     cone_polygon(400, 0, 300, 5), 10, steel_mm),
    ("cylinder", ["--diameter-a", "300", "--diameter-b", "300", "--height", "500"],
     cone_polygon(300, 300, 500, 5), 10, steel_mm),
    ("half cylinder", ["--diameter-a", "300", "--diameter-b", "300", "--height", "500", "--half"],
     cone_polygon(300, 300, 500, 5, 0.5), 10, steel_mm),
    ("inch cylinder", ["--diameter-a", "12", "--diameter-b", "12", "--height", "20", "--units",
                       "in"], cone_polygon(12, 12, 20, 0.125), 0.25, steel_in),
]
for name, opts, poly, thickness, density in shapes:
    j, _, _ = calc("measure-" + name.replace(" ", "-"), *opts, "--thickness", str(thickness),
                   "--material", "steel")
    s = j["state"]
    near(s["area"], poly.area, 1e-6 * poly.area, f"{name} area")
    near(s["cut_length"], poly.exterior.length, 1e-6 * poly.exterior.length, f"{name} cut length")
    near(s["weight"], poly.area * thickness * density, 1e-6 * s["weight"], f"{name} weight")

# A piece of a frustum in 4 segments with a weld gap of 2.
j, _, _ = calc("measure-piece", "--diameter-a", "1000", "--diameter-b", "200", "--height", "500",
               "--thickness", "6", "--material", "steel", "--segments", "4", "--weld-gap", "2")
poly = piece_polygon(1000, 200, 500, 3, 4, 2)
near(j["piece"]["area"], poly.area, 1e-6 * poly.area, "piece area")
near(j["piece"]["weight"], poly.area * 6 * steel_mm, 1e-6 * j["piece"]["weight"], "piece weight")

# Inches: the header says so and the weight is in pounds (steel 0.2836 lb/in3).
j, pat, _ = calc("inch", "--diameter-a", "40", "--diameter-b", "20", "--height", "20",
                 "--thickness", ".25", "--material", "steel", "--units", "in")
s = j["state"]
check(ezdxf.readfile(pat).header.get("$INSUNITS") == 1, "inch pattern declares $INSUNITS 1")
near(s["weight"], s["area"] * 0.25 * 7.85 / 27.679904710203, 1e-9 * s["weight"], "inch weight (lb)")

# Without units the drawing file is the one of old: no HEADER section.
j, pat, _ = calc("plain", "--diameter-a", "40", "--diameter-b", "20", "--height", "20")
check("HEADER" not in open(pat, encoding="latin-1").read(), "no units: no HEADER")
check("shape" not in j["state"], "no plate entry: the state of old")

# A pointed cone: a sector down to its apex, no inner arc; with plate the neutral cone's apex.
j, pat, sheet = calc("pointed", "--diameter-a", "400", "--diameter-b", "0", "--height", "300",
                     "--thickness", "4", "--sheet-width", "1500", "--sheet-height", "1000",
                     "--clearance", "3")
s = j["state"]
r0, _, R, _ = neutral_profile(400, 0, 300, 2)
check(s["shape"] == "pointed", "pointed shape")
near(s["large_radius"], R, 1e-6, "pointed large radius")
check(s["small_radius"] == 0, "pointed small radius")
arcs, lines = outline(pat)
check(len(arcs) == 1 and len(lines) == 2, f"pointed outline {arcs} {lines}")
near(arcs[0][0] * arcs[0][1], math.pi * 2 * r0, 5e-3, "pointed arc length")
for edge in lines:
    near(edge, R, 1e-3, "pointed edge")
n = nesting(sheet, 3)
check(n["pieces"] == s["count_as_given"] + s["count_turned"] and n["pieces"] > 0,
      f"pointed: {n['pieces']} pieces, counts {s['count_as_given']} {s['count_turned']}")

# A cylinder: the rectangle of the neutral circumference by the height, nested as rectangles.
for name, full in [("cylinder", True), ("half_cylinder", False)]:
    args = ["--diameter-a", "300", "--diameter-b", "300", "--height", "500", "--thickness", "6",
            "--sheet-width", "2000", "--sheet-height", "1200", "--clearance", "5"]
    if not full:
        args.append("--half")
    j, pat, sheet = calc(name, *args)
    s = j["state"]
    width = (1 if full else 0.5) * math.pi * 2 * neutral_profile(300, 300, 500, 3)[0]
    check(s["shape"] == "cylinder", f"{name} shape")
    near(s["width_x"], width, 1e-6, f"{name} width")
    near(s["height_y"], 500, 1e-9, f"{name} height")
    arcs, lines = outline(pat)
    check(not arcs and len(lines) == 4, f"{name} outline {arcs} {lines}")
    near(lines[0], min(width, 500), 1e-3, f"{name} short side")
    near(lines[3], max(width, 500), 1e-3, f"{name} long side")
    n = nesting(sheet, 5)
    # Columns and rows of width + 5 by 500 + 5 on 2000 x 1200, and turned.
    fit = lambda W, Hs: math.floor(W / (width + 5)) * math.floor(Hs / 505)
    check(s["count_as_given"] == fit(2000, 1200) and s["count_turned"] == fit(1200, 2000),
          f"{name} counts {s['count_as_given']} {s['count_turned']}")
    check(n["pieces"] == s["count_as_given"] + s["count_turned"],
          f"{name}: {n['pieces']} pieces drawn")

# The plate's choices travel through a job file: written by --save-job, read back by calc, and
# the job calculates as it did with the options (each reference, both units, a material).
for ref, units, material in [("outside", "in", "brass"), ("mean", "mm", "aluminium"),
                             ("inside", "in", "copper")]:
    name = f"job-{ref}"
    job = os.path.join(WORK, name + ".cone")
    given, _, _ = calc(name, "--diameter-a", "1000", "--diameter-b", "500", "--height", "500",
                       "--thickness", "10", "--diameters", ref, "--units", units,
                       "--material", material, "--save-job", job)
    read, _, _ = calc(name + "-read", job)
    for key in ("diameters", "units", "neutral_diameter_a", "weight", "large_radius"):
        check(read["state"].get(key) == given["state"].get(key),
              f"{name}: {key} {read['state'].get(key)} from the file, "
              f"{given['state'].get(key)} from the options")
    check(given["state"]["diameters"] == ref and given["state"]["units"] == units,
          f"{name}: {given['state']['diameters']} {given['state']['units']}")

# Printed job sheets of plate jobs, read back from the PDF by poppler's pdftotext: on every
# page every word stands clear of every other and on the page, whatever the entries and numbers
# add (a millimetre job with K-factor and weight, an inch one, one cut in pieces and courses,
# whose numbers fill a page of their own).
def pages(pdf):
    import xml.etree.ElementTree as ET
    run = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True)
    check(run.returncode == 0, f"{pdf}: pdftotext {run.stderr}")
    root = ET.fromstring(run.stdout.replace(' xmlns="http://www.w3.org/1999/xhtml"', ""))
    for page in root.iter("page"):
        yield float(page.get("width")), [
            (float(w.get("xMin")), float(w.get("yMin")), float(w.get("xMax")),
             float(w.get("yMax")), w.text) for w in page.iter("word")]


for name, args in [("sheet-mm", ["--thickness", "10", "--k-factor", "0.45", "--units", "mm",
                                 "--material", "steel"]),
                   ("sheet-in", ["--thickness", "0.375", "--diameters", "outside", "--units",
                                 "in", "--material", "stainless"]),
                   ("sheet-pieces", ["--thickness", "10", "--units", "mm", "--material", "steel",
                                     "--segments", "4", "--courses", "3", "--bends", "12",
                                     "--ordinate-step", "100", "--divider-steps", "8"])]:
    pdf = os.path.join(WORK, name + ".pdf")
    calc(name, "--diameter-a", "1000", "--diameter-b", "500", "--height", "500",
         "--sheet-width", "3000", "--sheet-height", "1500", *args, "--print", pdf)
    printed = list(pages(pdf))
    check(any(w[4] == "Neutral" for w in printed[0][1]), f"{name}: no plate numbers printed")
    check(("pieces" in name) == (len(printed) > 1), f"{name}: {len(printed)} pages")
    for number, (width, boxes) in enumerate(printed, 1):
        for i, a in enumerate(boxes):
            check(0 <= a[0] and a[2] <= width, f"{name} page {number}: {a[4]!r} runs off the page")
            for b in boxes[i + 1:]:
                # Half a point of slack: the boxes of two rows may touch.
                clear = (a[2] <= b[0] + 0.5 or b[2] <= a[0] + 0.5 or a[3] <= b[1] + 0.5
                         or b[3] <= a[1] + 0.5)
                check(clear, f"{name} page {number}: {a[4]!r} and {b[4]!r} print over each other")

print("failures:", len(failures))
sys.exit(1 if failures else 0)
