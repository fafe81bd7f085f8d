#!/usr/bin/env python3
"""Independent checks of the paper template and the SVG output.

1. Which tiles touch the pattern: shapely's polygon of the annular sector against each tile of
   the grid; the grid itself from ceil((size - overlap) / (cell - overlap)).
2. The template PDF measured with poppler (pdftocairo to SVG, read by svgelements): the check
   square is 100 mm (4 in for an inch job) and the pattern's straight edge, corner to corner
   width and radius are the cone's numbers, all to 0.1 mm.
3. flarepat-cli calc --template: one page per touching tile plus the map, labels in the text.
4. flarepat-cli --save-pattern / --save-sheet with an .svg name: size in mm, viewBox, groups,
   arc commands whose end points and radii are the pattern's.
5. An inch job's template and SVG in inches. A cylinder (its rectangle, pi times the neutral diameter by the height) and a pointed cone
   (a sector without inner arc) in the SVG and the template; the cylinder's sheet read back as
   shapely rectangles that lie on their sheets, keep the clearance and match the counts.

The cone's numbers are worked out here from the entries, not taken from the program.

usage: template_peer.py PEER_TOOL FLAREPAT_CLI WORK_DIR
"""
import json
import math
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

try:
    import shapely.geometry as sg
    import svgelements as se
except ImportError as e:
    print("FAIL: %s (python3-shapely and python3-svgelements, installed by scripts/setup)" % e)
    sys.exit(1)

tool, cli, work = sys.argv[1], sys.argv[2], sys.argv[3]
os.makedirs(work, exist_ok=True)
failures = []
PT = 72 / 25.4  # points per millimetre
TOL_PT = 0.1 * PT


def check(condition, message):
    if not condition:
        failures.append(message)


def run(args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def cone(a, b, h, half=False):
    """Large radius, small radius and sector angle of a cone (frustum) from its diameters."""
    slant = math.hypot((a - b) / 2, h)
    R = (a / 2) * slant / ((a - b) / 2)
    r = R - slant
    angle = 360 * (a / 2) / R
    return R, r, angle / 2 if half else angle


def sector_polygon(R, r, angle):
    s, e = 90 - angle / 2, 90 + angle / 2
    n = max(8, int(angle / 0.02))
    outer = [(R * math.cos(math.radians(s + (e - s) * i / n)),
              R * math.sin(math.radians(s + (e - s) * i / n))) for i in range(n + 1)]
    inner = [(r * math.cos(math.radians(e - (e - s) * i / n)),
              r * math.sin(math.radians(e - (e - s) * i / n))) for i in range(n + 1)]
    return sg.Polygon(outer + inner)


PAPERS = {"A4": (210, 297), "Letter": (215.9, 279.4), "A3": (297, 420)}
MARGIN, OVERLAP = 6, 10

# ---- 1. tiles against shapely -----------------------------------------------------------------
for R, r, angle, paper, orient in [
        (1118.034, 670.8204, 160.9969, "A4", "portrait"),
        (500, 50, 300, "A3", "landscape"),
        (300, 280, 350, "Letter", "portrait"),
        (141.4214, 70.7107, 254.5584, "A4", "landscape"),
        (900, 100, 40, "A4", "portrait")]:
    case = "%s %s %s on %s %s" % (R, r, angle, paper, orient)
    poly = sector_polygon(R, r, angle)
    w, h = PAPERS[paper]
    if orient == "landscape":
        w, h = h, w
    cw, ch = w - 2 * MARGIN, h - 2 * MARGIN
    minx, miny, maxx, maxy = poly.bounds
    cols = max(1, math.ceil((maxx - minx - OVERLAP) / (cw - OVERLAP) - 1e-9))
    rows = max(1, math.ceil((maxy - miny - OVERLAP) / (ch - OVERLAP) - 1e-9))
    out = run([tool, "tiles", str(R), str(r), str(angle), paper, orient]).split("\n")
    grid = out[0].split()
    check((int(grid[1]), int(grid[2])) == (rows, cols),
          "%s: grid %s x %s, shapely's box wants %d x %d" % (case, grid[1], grid[2], rows, cols))
    left, top = float(grid[3]), float(grid[6])
    printed = {}
    for line in out[1:]:
        if line.startswith("tile "):
            f = line.split()
            printed[(int(f[2]), int(f[3]))] = f[1]
    expected = set()
    for i in range(rows):
        for j in range(cols):
            x0 = left + j * (cw - OVERLAP)
            y1 = top - i * (ch - OVERLAP)
            cell = sg.box(x0, y1 - ch, x0 + cw, y1)
            near = cell.buffer(0.01).intersects(poly) != cell.buffer(-0.01).intersects(poly)
            if near:  # grazes the outline within 0.01 mm: either answer is right
                if (i, j) in printed:
                    expected.add((i, j))
                continue
            if cell.intersects(poly):
                expected.add((i, j))
    check(set(printed) == expected,
          "%s: tiles differ, extra %s, missing %s" % (case, sorted(set(printed) - expected),
                                                       sorted(expected - set(printed))))
    for (i, j), label in printed.items():
        letters = ""
        k = i + 1
        while k > 0:
            letters = chr(ord("A") + (k - 1) % 26) + letters
            k = (k - 1) // 26
        check(label == letters + str(j + 1), "%s: tile %d,%d is named %s" % (case, i, j, label))


# ---- 2. the PDF measured ----------------------------------------------------------------------
def page_strokes(pdf, page):
    """Stroked paths of one page as (rgb, [segments]) in points, y down, from pdftocairo."""
    svg = os.path.join(work, "page.svg")
    subprocess.run(["pdftocairo", "-svg", "-f", str(page), "-l", str(page), pdf, svg],
                   check=True)
    root = ET.parse(svg).getroot()
    check(root.get("viewBox", "").split()[2:] == [root.get("width")[:-2],
                                                  root.get("height")[:-2]],
          "pdftocairo page is not in points: %s" % root.attrib)
    strokes = []
    for el in root.iter("{http://www.w3.org/2000/svg}path"):
        style = el.get("style", "")
        if "stroke:none" in style or "stroke:" not in style or el.get("transform"):
            continue
        colour = re.search(r"stroke:rgb\(([^)]*)\)", style)
        rgb = tuple(round(float(v.strip("%")) * 2.55) for v in colour.group(1).split(","))
        segs = [s for s in se.Path(el.get("d")) if not isinstance(s, se.Move)]
        strokes.append((rgb, segs))
    return strokes


def lines_of(strokes, rgb):
    return [(s.start, s.end) for c, segs in strokes if c == rgb for s in segs
            if isinstance(s, se.Line) and abs(s.start - s.end) > 1e-6]


def measure_pdf(pdf, R, r, angle, unit_mm, side_mm, case):
    strokes = page_strokes(pdf, 2)
    blue = (16, 64, 192)
    square = [abs(a - b) for a, b in lines_of(strokes, blue)]
    check(len(square) == 4 and all(abs(L - side_mm * PT) <= TOL_PT for L in square),
          "%s: check square sides %s pt, want %.3f" % (case, square, side_mm * PT))
    edges = lines_of(strokes, (0, 0, 0))
    check(len(edges) == 2, "%s: %d straight pattern edges" % (case, len(edges)))
    if len(edges) != 2:
        return
    edge_pt = (R - r) * unit_mm * PT
    for a, b in edges:
        check(abs(abs(a - b) - edge_pt) <= TOL_PT,
              "%s: straight edge %.3f pt, want %.3f" % (case, abs(a - b), edge_pt))
    # The outer corners are the edges' ends farther apart; their distance is the chord.
    (a1, b1), (a2, b2) = edges
    outer = max([(abs(p - q), p, q) for p in (a1, b1) for q in (a2, b2)], key=lambda t: t[0])
    chord_pt = 2 * R * math.sin(math.radians(angle / 2)) * unit_mm * PT
    check(abs(outer[0] - chord_pt) <= TOL_PT,
          "%s: outer chord %.3f pt, want %.3f" % (case, outer[0], chord_pt))
    # The apex where the two edges meet; every point of the arcs lies at R or r from it.
    (x1, y1), (x2, y2) = (a1.x, a1.y), (b1.x, b1.y)
    (x3, y3), (x4, y4) = (a2.x, a2.y), (b2.x, b2.y)
    den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
    t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
    apex = se.Point(x1 + t * (x2 - x1), y1 + t * (y2 - y1))
    radii = set()
    for c, segs in strokes:
        if c != (0, 0, 0):
            continue
        for s in segs:
            if isinstance(s, se.CubicBezier):
                for k in (0, 0.25, 0.5, 0.75, 1):
                    d = abs(s.point(k) - apex) / PT / unit_mm
                    near = min((R, r) if r > 0 else (R,), key=lambda v: abs(v - d))
                    check(abs(d - near) * unit_mm <= 0.1,
                          "%s: arc point %.4f from the apex, want %.4f" % (case, d, near))
                    radii.add(near)
    # A pointed cone (r = 0) has the outer arc alone.
    check(radii == ({R, r} if r > 0 else {R}), "%s: arcs at radii %s" % (case, radii))


A, B, H = 150, 50, 100  # a half cone that fits one A4 landscape tile
R, r, angle = cone(A, B, H, half=True)
pdf = os.path.join(work, "mm.pdf")
run([tool, "pdf", repr(R), repr(r), repr(angle), "mm", "A4", "landscape", pdf])
measure_pdf(pdf, R, r, angle, 1, 100, "mm job")
pdf = os.path.join(work, "in.pdf")
Ri, ri = R / 25.4, r / 25.4  # the same piece typed in inches
run([tool, "pdf", repr(Ri), repr(ri), repr(angle), "in", "A4", "landscape", pdf])
measure_pdf(pdf, Ri, ri, angle, 25.4, 101.6, "inch job")

# ---- 3. the CLI's template ----------------------------------------------------------------
pdf = os.path.join(work, "cli.pdf")
run([cli, "calc", "--part-number", "4711", "--half", "--diameter-a", str(A), "--diameter-b",
     str(B), "--height", str(H), "--template", pdf, "--paper", "A4", "--landscape"])
info = run(["pdfinfo", pdf])
check(re.search(r"Pages:\s+2\b", info) is not None, "one tile and the map: %s" % info)
check("842 x 595 pts (A4)" in info, "A4 landscape: %s" % info)
measure_pdf(pdf, R, r, angle, 1, 100, "flarepat-cli calc --template")
text = run(["pdftotext", pdf, "-"])
check("print at 100 % (actual size) and check this square" in text, "check words missing")

pdf = os.path.join(work, "big.pdf")
R, r, angle = cone(1000, 600, 400)
run([cli, "calc", "--part-number", "4711", "--diameter-a", "1000", "--diameter-b", "600",
     "--height", "400", "--template", pdf, "--paper", "Letter"])
tiles = run([tool, "tiles", repr(R), repr(r), repr(angle), "Letter", "portrait"])
labels = [line.split()[1] for line in tiles.split("\n") if line.startswith("tile ")]
info = run(["pdfinfo", pdf])
check(re.search(r"Pages:\s+%d\b" % (len(labels) + 1), info) is not None,
      "big job: %d tiles, pdfinfo says %s" % (len(labels), info))
check("612 x 792 pts (letter)" in info, "Letter: %s" % info)
for page, label in enumerate(labels, start=2):
    words = run(["pdftotext", "-f", str(page), "-l", str(page), pdf, "-"]).split()
    check(label in words and "%d of %d" % (page, len(labels) + 1) in " ".join(words),
          "page %d should be tile %s: %s" % (page, label, words[:12]))

# ---- 4. SVG ---------------------------------------------------------------------------------
NS = "{http://www.w3.org/2000/svg}"


def svg_segments(svg, group=None):
    """Lines and arcs of an SVG written by the program (of one group, or all)."""
    root = ET.parse(svg).getroot()
    lines, arcs = [], []
    for g in root.iter(NS + "g"):
        if group is not None and g.get("id") != group:
            continue
        for p in g.iter(NS + "path"):
            for seg in se.Path(p.get("d")):
                if isinstance(seg, se.Arc):
                    arcs.append(seg)
                elif isinstance(seg, se.Line):
                    lines.append(seg)
    return root, lines, arcs


for half in (False, True):
    A, B, H = 20, 10, 5
    R, r, angle = cone(A, B, H, half)
    svg = os.path.join(work, "pattern%d.svg" % half)
    run([cli, "calc", "--diameter-a", str(A), "--diameter-b", str(B), "--height", str(H),
         "--half" if half else "--full", "--save-pattern", svg])
    root = ET.parse(svg).getroot()
    vb = [float(v) for v in root.get("viewBox").split()]
    s, e = math.radians(90 - angle / 2), math.radians(90 + angle / 2)
    width = 2 * R if angle >= 180 else 2 * R * math.cos(s)
    case = "svg %s cone" % ("half" if half else "full")
    check(root.get("width") == "%smm" % root.get("width")[:-2] and
          abs(float(root.get("width")[:-2]) - vb[2]) < 1e-6, "%s: width %s" % (case, root.attrib))
    check(abs(vb[2] - width) < 1e-4, "%s: width %.6f, want %.6f" % (case, vb[2], width))
    groups = [g.get("id") for g in root.iter(NS + "g")]
    check(groups == ["cut"], "%s: groups %s" % (case, groups))
    check(not list(root.iter(NS + "polyline")) and not list(root.iter(NS + "polygon")),
          "%s: polylines" % case)
    corners = {(round(x, 4), round(-y, 4)) for x, y in [
        (R * math.cos(s), R * math.sin(s)), (R * math.cos(e), R * math.sin(e)),
        (r * math.cos(s), r * math.sin(s)), (r * math.cos(e), r * math.sin(e))]}
    _, lines, arcs = svg_segments(svg)
    check(len(arcs) == 2 and len(lines) == 2, "%s: %d arcs %d lines" % (case, len(arcs),
                                                                        len(lines)))
    for seg in arcs + lines:
        for p in (seg.start, seg.end):
            check((round(p.x, 4), round(p.y, 4)) in corners,
                  "%s: end point %s is not a corner" % (case, p))
    check(sorted(round(a.rx, 4) for a in arcs) == [round(r, 4), round(R, 4)],
          "%s: radii %s" % (case, [a.rx for a in arcs]))
    for a in arcs:
        # The arc must bulge upwards (through the top of its circle), not the other way.
        mid = a.point(0.5)
        check(abs(mid.x) < 1e-4 and mid.y < 0, "%s: arc runs the wrong way round" % case)

svg = os.path.join(work, "sheet.svg")
run([cli, "calc", "--diameter-a", "20", "--diameter-b", "10", "--height", "5",
     "--sheet-width", "100", "--sheet-height", "200", "--save-sheet", svg])
root = ET.parse(svg).getroot()
groups = {g.get("id"): g for g in root.iter(NS + "g")}
check(set(groups) == {"cut", "sheet"}, "sheet: groups %s" % list(groups))
if set(groups) == {"cut", "sheet"}:
    arcs = sum(isinstance(s, se.Arc) for p in groups["cut"].iter(NS + "path")
               for s in se.Path(p.get("d")))
    sheet_lines = len(list(groups["sheet"].iter(NS + "path")))
    check(sheet_lines == 8, "sheet: %d sheet edges (two layouts of 4)" % sheet_lines)
    # 30 and 35 copies on the two layouts, two arcs each
    check(arcs == 2 * (30 + 35), "sheet: %d arcs" % arcs)

# An inch job: the template and the SVG are in inches (the check square 4 in), not the same
# numbers taken for millimetres.
A, B, H = 150 / 25.4, 50 / 25.4, 100 / 25.4
R, r, angle = cone(A, B, H, half=True)
pdf, svg = os.path.join(work, "cli-in.pdf"), os.path.join(work, "cli-in.svg")
run([cli, "calc", "--units", "in", "--half", "--diameter-a", "150/25.4", "--diameter-b",
     "50/25.4", "--height", "100/25.4", "--template", pdf, "--paper", "A4", "--landscape",
     "--save-pattern", svg])
measure_pdf(pdf, R, r, angle, 25.4, 101.6, "flarepat-cli calc --units in --template")
root = ET.parse(svg).getroot()
s_ = math.radians(90 - angle / 2)
check(root.get("width").endswith("in") and
      abs(float(root.get("width")[:-2]) - 2 * R * math.cos(s_)) < 1e-4,
      "svg of an inch job: width %s, want %.4fin" % (root.get("width"), 2 * R * math.cos(s_)))

# ---- 5. cylinders and pointed cones --------------------------------------------------------
def rectangle_corners(lines):
    return {(round(p.x, 4), round(p.y, 4)) for seg in lines for p in (seg.start, seg.end)}


# A cylinder of 2 mm plate, 50 inside and 100 high: the neutral diameter is 50 + 2 K t with K 0.5,
# so the plate is pi x 52 wide.
D, H, t = 50, 100, 2
W = math.pi * (D + t)
svg, pdf = os.path.join(work, "cylinder.svg"), os.path.join(work, "cylinder.pdf")
run([cli, "calc", "--diameter-a", str(D), "--diameter-b", str(D), "--height", str(H),
     "--thickness", str(t), "--save-pattern", svg, "--template", pdf, "--paper", "A4",
     "--landscape"])
root, lines, arcs = svg_segments(svg)
vb = [float(v) for v in root.get("viewBox").split()]
check(abs(vb[2] - W) < 1e-4 and abs(vb[3] - H) < 1e-4,
      "svg cylinder: viewBox %s, want %.4f x %d" % (vb, W, H))
check(len(lines) == 4 and not arcs, "svg cylinder: %d lines %d arcs" % (len(lines), len(arcs)))
want = {(round(x, 4), round(-y, 4)) for x in (-W / 2, W / 2) for y in (0, H)}
check(rectangle_corners(lines) == want,
      "svg cylinder: corners %s, want %s" % (sorted(rectangle_corners(lines)), sorted(want)))
info = run(["pdfinfo", pdf])
check(re.search(r"Pages:\s+2\b", info) is not None, "cylinder template: one tile and the map")
edges = lines_of(page_strokes(pdf, 2), (0, 0, 0))
lengths = sorted(abs(a - b) / PT for a, b in edges)
check(len(edges) == 4 and all(abs(L - w) <= 0.1 for L, w in zip(lengths, [H, H, W, W])),
      "cylinder template: edges %s mm, want %s" % (lengths, [H, H, W, W]))
if len(edges) == 4:
    poly = sg.Polygon([(p.x, p.y) for p in [edges[0][0]] + [e[1] for e in edges[:3]]])
    check(abs(poly.area / PT / PT - W * H) <= 0.1 * (W + H),
          "cylinder template: the edges enclose %.1f mm2, want %.1f" % (poly.area / PT / PT,
                                                                       W * H))

# A half pointed cone: Diameter B typed as 0, so the wall runs to the apex.
A, H = 150, 100
R, r, angle = cone(A, 0, H, half=True)
svg, pdf = os.path.join(work, "pointed.svg"), os.path.join(work, "pointed.pdf")
run([cli, "calc", "--half", "--diameter-a", str(A), "--diameter-b", "0", "--height", str(H),
     "--save-pattern", svg, "--template", pdf, "--paper", "A4", "--landscape"])
root, lines, arcs = svg_segments(svg)
s_, e_ = math.radians(90 - angle / 2), math.radians(90 + angle / 2)
corners = {(round(x, 4), round(-y, 4)) for x, y in [
    (R * math.cos(s_), R * math.sin(s_)), (R * math.cos(e_), R * math.sin(e_)), (0, 0)]}
check(len(arcs) == 1 and len(lines) == 2, "svg pointed: %d arcs %d lines" % (len(arcs),
                                                                             len(lines)))
check(rectangle_corners(lines + arcs) == corners,
      "svg pointed: end points %s, want %s" % (sorted(rectangle_corners(lines + arcs)),
                                                sorted(corners)))
check(all(abs(a.rx - R) < 1e-4 for a in arcs), "svg pointed: radius %s" % [a.rx for a in arcs])
measure_pdf(pdf, R, 0, angle, 1, 100, "pointed cone template")

# The cylinder's copies on two sheets: each a W x H rectangle on its sheet, the clearance
# between them and from the edges they start at, as many as the counts say.
svg = os.path.join(work, "cylinder-sheet.svg")
clearance = 5
report = json.loads(run([cli, "calc", "--diameter-a", str(D), "--diameter-b", str(D),
                         "--height", str(H), "--thickness", str(t), "--sheet-width", "1000",
                         "--sheet-height", "600", "--clearance", str(clearance), "--json",
                         "--save-sheet", svg]))
root, sheet_lines, _ = svg_segments(svg, "sheet")
_, cut_lines, cut_arcs = svg_segments(svg, "cut")
sheets = []
for k in range(0, len(sheet_lines), 4):
    xs = [p.x for seg in sheet_lines[k:k + 4] for p in (seg.start, seg.end)]
    ys = [p.y for seg in sheet_lines[k:k + 4] for p in (seg.start, seg.end)]
    sheets.append(sg.box(min(xs), min(ys), max(xs), max(ys)))
check(len(sheets) == 2 and not cut_arcs and len(cut_lines) % 4 == 0,
      "cylinder sheet: %d sheets, %d lines, %d arcs" % (len(sheets), len(cut_lines),
                                                        len(cut_arcs)))
copies = [sg.Polygon([(seg.start.x, seg.start.y) for seg in cut_lines[k:k + 4]])
          for k in range(0, len(cut_lines), 4)]
for c in copies:
    minx, miny, maxx, maxy = c.bounds
    if not (abs(c.area - W * H) < 1e-3 and abs(maxx - minx - W) < 1e-6):
        check(False, "cylinder sheet: a copy is not %.4f x %d: %s" % (W, H, c.bounds))
        break
per_sheet = [[c for c in copies if s.buffer(1e-6).contains(c)] for s in sheets]
check(sum(map(len, per_sheet)) == len(copies), "cylinder sheet: a copy lies off its sheet")
state = report["state"]
if len(per_sheet) == 2:
    check([len(p) for p in per_sheet] == [state["count_as_given"], state["count_turned"]],
          "cylinder sheet: %s copies drawn, the counts say %s" % (
              [len(p) for p in per_sheet], [state["count_as_given"], state["count_turned"]]))
for sheet_copies in per_sheet:
    gaps = [a.distance(b) for i, a in enumerate(sheet_copies) for b in sheet_copies[i + 1:]]
    check(all(g >= clearance - 1e-6 for g in gaps),
          "cylinder sheet: copies %.4f apart, clearance %d" % (min(gaps or [0]), clearance))

if failures:
    print("FAIL:\n  " + "\n  ".join(failures))
    sys.exit(1)
print("ok")
