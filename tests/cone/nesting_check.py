#!/usr/bin/python3
"""Checks a nested sheet drawing with independent geometry (ezdxf + shapely).

usage: nesting_check.py SHEET.dxf CLEARANCE MARGIN [TOL] [--pieces N] [-v]

The drawing is split into connected outlines (curves sharing end points). The outlines that
are plain axis-parallel rectangles holding other outlines are sheets; every other outline is a
piece. Each piece must lie inside one sheet, at least MARGIN from its edge, and at least
CLEARANCE from every other piece (true arcs, tessellated finer than TOL). A drawing without a
sheet or without a piece breaks the rules too, and so does one with other than N pieces when
--pieces N is given. Prints a JSON summary; exit status 1 when a rule is broken.
"""
import json, math, sys
import ezdxf
from shapely.geometry import LineString, Polygon, box
from shapely.ops import polygonize, unary_union


def arc_points(cx, cy, r, a0, a1, tol):
    span = (a1 - a0) % 360 or 360
    step = 2 * math.degrees(math.acos(max(-1, 1 - tol / r))) if r > tol else 90
    n = max(2, math.ceil(span / max(step, 1e-3)))
    return [(cx + r * math.cos(math.radians(a0 + span * k / n)),
             cy + r * math.sin(math.radians(a0 + span * k / n))) for k in range(n + 1)]


def main():
    args = sys.argv[1:]
    expected = None
    if '--pieces' in args:
        k = args.index('--pieces')
        expected = int(args[k + 1])
        del args[k:k + 2]
    verbose = '-v' in args
    args = [a for a in args if a != '-v']
    path, clearance, margin = args[0], float(args[1]), float(args[2])
    tol = float(args[3]) if len(args) > 3 else 1e-5
    curves = []
    for e in ezdxf.readfile(path).modelspace():
        if e.dxftype() == 'LINE':
            pts = [(e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)]
        elif e.dxftype() == 'ARC':
            pts = arc_points(e.dxf.center.x, e.dxf.center.y, e.dxf.radius,
                             e.dxf.start_angle, e.dxf.end_angle, tol)
        elif e.dxftype() == 'CIRCLE':
            pts = arc_points(e.dxf.center.x, e.dxf.center.y, e.dxf.radius, 0, 360, tol)
        else:
            continue
        curves.append(pts)

    # Connected outlines: union-find over end points rounded to the tolerance.
    parent = list(range(len(curves)))
    def find(i):
        while parent[i] != i:
            parent[i] = parent[parent[i]]
            i = parent[i]
        return i
    # Points within the grid cell or its neighbours are the same point (a rounding boundary may
    # fall between two copies of one corner).
    cell = 2e-3  # drawing files keep four decimals
    grid = {}
    def canonical(p, i):
        cx, cy = math.floor(p[0] / cell), math.floor(p[1] / cell)
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                for q, j in grid.get((cx + dx, cy + dy), []):
                    if abs(q[0] - p[0]) <= cell and abs(q[1] - p[1]) <= cell:
                        parent[find(i)] = find(j)
                        return q
        grid.setdefault((cx, cy), []).append((p, i))
        return p
    for i, pts in enumerate(curves):
        pts[0] = canonical(pts[0], i)
        pts[-1] = canonical(pts[-1], i)
    groups = {}
    for i in range(len(curves)):
        groups.setdefault(find(i), []).append(curves[i])

    sheets, pieces = [], []
    for g in groups.values():
        polys = list(polygonize(unary_union([LineString(c) for c in g])))
        if not polys:
            continue
        # Sheets are drawn with straight lines only, as axis-parallel rectangles (the two sheets
        # of a drawing may share an edge); a piece is everything else.
        def is_rect(s):
            return abs(s.area - s.envelope.area) <= 1e-9 * max(1.0, s.envelope.area)
        if all(len(c) == 2 for c in g) and all(is_rect(p) for p in polys) and len(g) % 4 == 0 \
                and len(polys) * 4 == len(g):
            sheets.extend(polys)
        else:
            pieces.append(unary_union(polys))
    # A rectangle inside a sheet is a piece (the pattern of a cylinder).
    inner = [r for r in sheets if any(o is not r and o.buffer(1e-3).contains(r) for o in sheets)]
    sheets = [r for r in sheets if not any(r is q for q in inner)]
    pieces.extend(inner)
    if verbose: print("sheets", [s.bounds for s in sheets], file=sys.stderr)
    problems = []
    # A drawing with nothing on it keeps every rule below; it is still no nested sheet.
    if not sheets:
        problems.append('no sheet in the drawing')
    if not pieces:
        problems.append('no piece in the drawing')
    if expected is not None and len(pieces) != expected:
        problems.append(f'{len(pieces)} pieces in the drawing, {expected} expected')
    for i, p in enumerate(pieces):
        inside = [sh for sh in sheets if sh.buffer(1e-3).contains(p)]
        if not inside:
            problems.append(f'piece {i} lies outside every sheet')
            continue
        sh = inside[0]
        edge = sh.exterior.distance(p)
        if edge < margin - 1e-3:
            problems.append(f'piece {i} is {edge:.6f} from the sheet edge')
    # Sweep along x over the bounding boxes: only pieces whose boxes come near are measured.
    reach = max(clearance, 0) + 1e-3
    order = sorted(range(len(pieces)), key=lambda k: pieces[k].bounds[0])
    min_gap = math.inf
    for a, i in enumerate(order):
        p = pieces[i]
        for j in order[a + 1:]:
            if pieces[j].bounds[0] > p.bounds[2] + reach:
                break
            if pieces[j].bounds[1] > p.bounds[3] + reach or pieces[j].bounds[3] < p.bounds[1] - reach:
                continue
            d = p.distance(pieces[j])
            min_gap = min(min_gap, d)
            overlap = p.intersection(pieces[j]).area if d == 0 else 0.0
            if d < clearance - 1e-3 or overlap > 1e-3:
                problems.append(f'pieces {i} and {j}: gap {d:.6f}, overlap {overlap:.6f}')
    print(json.dumps({'sheets': len(sheets), 'pieces': len(pieces),
                      'min_gap': None if min_gap == math.inf else min_gap,
                      'problems': problems[:20], 'problem_count': len(problems)}))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
