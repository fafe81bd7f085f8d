#!/usr/bin/python3
"""Checks pieces of a cone pattern against independent geometry (ezdxf + shapely + a 3D model).

usage: pieces_check.py FLAREPAT_CLI SCRATCH_DIR

For a table of cones runs flarepat-cli calc with segments, weld gap, courses and bends, reads
the saved piece back with ezdxf, builds it as a shapely polygon and compares area, smallest
rotated rectangle, chords, rise, diagonal and weld gap with the JSON; puts N pieces back round
the apex and compares them with the whole sector less the seams; stacks the courses back into
the cone; builds the bent cone as planar facets in 3D for the bend angle; and runs the nested
sheet through nesting_check.py. Exit status 1 on the first mismatch.
"""
import json, math, os, subprocess, sys
import ezdxf
from shapely.affinity import rotate
from shapely.geometry import LineString, Polygon, Point
from shapely.ops import unary_union

TOL = 1e-3  # arc tessellation: chord height


def arc_points(cx, cy, r, a0, a1):
    span = (a1 - a0) % 360 or 360
    step = 2 * math.degrees(math.acos(1 - TOL / r))
    n = max(2, math.ceil(span / step))
    return [(cx + r * math.cos(math.radians(a0 + span * k / n)),
             cy + r * math.sin(math.radians(a0 + span * k / n))) for k in range(n + 1)]


def read_piece(path):
    """The outline (layer 1) as a chained polygon, its arcs, and the lines of other layers."""
    curves, arcs, others = [], [], {}
    for e in ezdxf.readfile(path).modelspace():
        layer = e.dxf.layer
        if e.dxftype() == 'LINE':
            pts = [(e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)]
        elif e.dxftype() == 'ARC':
            pts = arc_points(e.dxf.center.x, e.dxf.center.y, e.dxf.radius,
                             e.dxf.start_angle, e.dxf.end_angle)
            if layer == '1':
                span = (e.dxf.end_angle - e.dxf.start_angle) % 360 or 360
                m = math.radians(e.dxf.start_angle + span / 2)
                top = (e.dxf.center.x + e.dxf.radius * math.cos(m),
                       e.dxf.center.y + e.dxf.radius * math.sin(m))
                arcs.append((e.dxf.radius, pts[0], pts[-1], top))
        else:
            continue
        if layer == '1':
            curves.append(pts)
        else:
            others.setdefault(layer, []).append(pts)
    # Chain the curves end to end. The file keeps 4 decimals, angles too: at a radius of some
    # metres an arc's end moves by up to 5e-3 from the line's.
    ring = list(curves.pop(0))
    while curves:
        end = ring[-1]
        best = min(range(len(curves)),
                   key=lambda i: min(math.dist(end, curves[i][0]), math.dist(end, curves[i][-1])))
        c = curves.pop(best)
        if math.dist(end, c[-1]) < math.dist(end, c[0]):
            c = c[::-1]
        assert math.dist(end, c[0]) < 1e-2, f"outline open at {end}"
        ring += c[1:]
    assert math.dist(ring[0], ring[-1]) < 1e-2, "outline not closed"
    poly = Polygon(ring)
    # Rounded ends may leave a sliver where two curves meet; the area does not notice.
    return (poly if poly.is_valid else poly.buffer(0)), sorted(arcs), others


def calc(cli, args):
    out = subprocess.run([cli, 'calc', '--json'] + args, capture_output=True, text=True)
    if out.returncode != 0:
        raise AssertionError(f"calc {args} failed: {out.stdout} {out.stderr}")
    return json.loads(out.stdout)


def near(name, got, want, tol):
    if not abs(got - want) <= tol:
        raise AssertionError(f"{name}: {got} from the program, {want} from the model")


def line_distance(p, a_deg):
    """Distance of p from the line through the origin in direction a_deg."""
    a = math.radians(a_deg)
    return abs(p[0] * math.sin(a) - p[1] * math.cos(a))


def check_piece(cli, scratch, A, B, H, N, g, half=False):
    dxf = os.path.join(scratch, f"piece_{A}_{B}_{N}_{g}.dxf")
    args = ['--diameter-a', str(A), '--diameter-b', str(B), '--height', str(H),
            '--segments', str(N), '--weld-gap', str(g), '--save-pattern', dxf]
    if half:
        args.append('--half')
    j = calc(cli, args)
    piece, flat = j['piece'], j['state']['flat_angle']
    R, r = j['state']['large_radius'], j['state']['small_radius']
    poly, arcs, _ = read_piece(dxf)
    scale = R
    rounding = 5e-3 * poly.length  # 4 decimals in the file, angles too
    near('area', piece['area'], poly.area, rounding + 1e-6 * poly.area)
    rect = poly.minimum_rotated_rectangle
    xs = list(rect.exterior.coords)
    sides = sorted([math.dist(xs[0], xs[1]), math.dist(xs[1], xs[2])])
    near('box_width', piece['box_width'], sides[1], 1e-2)
    near('box_height', piece['box_height'], sides[0], 1e-2)
    (ro, oa, ob, otop) = arcs[-1]
    if r > 0:
        (ri, ia, ib, _) = arcs[0]
    else:
        # A pointed piece is a plain sector: no inner arc, its edges meet at one point.
        assert len(arcs) == 1, f"a pointed piece with {len(arcs)} arcs"
        ia = ib = min(poly.exterior.coords, key=lambda p: math.hypot(*p))
    near('chord_outer', piece['chord_outer'], math.dist(oa, ob), 1e-2)
    near('chord_inner', piece['chord_inner'], math.dist(ia, ib), 1e-2)
    mid = ((oa[0] + ob[0]) / 2, (oa[1] + ob[1]) / 2)
    near('rise_outer', piece['rise_outer'], math.dist(otop, mid), 1e-2)
    near('diagonal', piece['diagonal'], max(math.dist(oa, ib), math.dist(ob, ia)), 1e-2)
    near('angle', piece['angle'], flat / N, 1e-9)
    # Each radial edge runs g/2 from the seam line, all along it.
    phi = flat / N
    for corner, seam in ((oa, 90 - phi / 2), (ia, 90 - phi / 2), (ob, 90 + phi / 2),
                         (ib, 90 + phi / 2)):
        near('weld gap', 2 * line_distance(corner, seam), g, 1e-2)
    # N pieces round the apex are the whole sector less a strip g wide on every seam.
    pieces = unary_union([rotate(poly, -flat / 2 + (k + 0.5) * phi, origin=(0, 0)).buffer(0)
                          for k in range(N)])
    assert abs(pieces.area - N * poly.area) < 1e-6 * N * poly.area + 1e-3, "pieces overlap"
    sector = Polygon([(0, 0)] + arc_points(0, 0, R, 90 - flat / 2, 90 + flat / 2))
    if r > 0:
        sector = sector.difference(Polygon(arc_points(0, 0, r, 0, 360)))
    seams = unary_union([LineString([(0, 0), (3 * R * math.cos(math.radians(a)),
                                             3 * R * math.sin(math.radians(a)))])
                         .buffer(g / 2, cap_style=2) if g > 0 else Point(1e9, 1e9)
                         for a in (90 - flat / 2 + k * phi for k in range(N + 1))])
    rest = sector.difference(seams)
    near('pieces against the sector less the seams', pieces.symmetric_difference(rest).area, 0,
         rounding * N + 1e-4 * R)
    return j


def check_courses(cli, A, B, H, M):
    j = calc(cli, ['--diameter-a', str(A), '--diameter-b', str(B), '--height', str(H),
                   '--courses', str(M)])
    cs = j['courses']
    assert len(cs) == M
    near('first course A', cs[0]['diameter_a'], A, 1e-9 * A)
    near('last course B', cs[-1]['diameter_b'], B, 1e-9 * A)
    near('heights', sum(c['height'] for c in cs), H, 1e-9 * H)
    slant = None
    for k, c in enumerate(cs):
        if k:
            near('course joint', c['diameter_a'], cs[k - 1]['diameter_b'], 1e-9 * A)
        a, b, h = c['diameter_a'], c['diameter_b'], c['height']
        s = math.hypot((a - b) / 2, h)
        slant = slant or s
        near('equal slant', s, slant, 1e-9 * s)
        beta = math.atan2((a - b) / 2, h)  # each band is a frustum of the same cone
        near('course R', c['large_radius'], a / 2 / math.sin(beta), 1e-9 * A)
        near('course r', c['small_radius'], b / 2 / math.sin(beta), 1e-9 * A)
        near('course angle', c['flat_angle'], 360 * math.sin(beta), 1e-9)


def facet_bend_angle(beta_deg, n):
    """The dihedral turn between neighbouring planar facets whose edges lie on the cone."""
    b = math.radians(beta_deg)
    def edge(k):
        t = 2 * math.pi * k / n
        return (math.sin(b) * math.cos(t), math.sin(b) * math.sin(t), -math.cos(b))
    def cross(u, v):
        return (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    n1, n2 = cross(edge(0), edge(1)), cross(edge(1), edge(2))
    c = sum(x * y for x, y in zip(n1, n2)) / math.hypot(*n1) / math.hypot(*n2)
    return math.degrees(math.acos(max(-1, min(1, c))))


def check_bends(cli, scratch, A, B, H, n):
    dxf = os.path.join(scratch, f"bends_{A}_{n}.dxf")
    j = calc(cli, ['--diameter-a', str(A), '--diameter-b', str(B), '--height', str(H),
                   '--bends', str(n), '--save-pattern', dxf])
    bends, st = j['bends'], j['state']
    beta = math.degrees(math.atan2((A - B) / 2, H))
    near('bend angle', bends['bend_angle'], facet_bend_angle(beta, n), 1e-9)
    near('pitch outer', bends['pitch_outer'], st['large_radius'] * math.radians(st['flat_angle'] / n), 1e-9 * A)
    _, _, others = read_piece(dxf)
    lines = others.get('BEND', [])
    assert len(lines) == n, f"{len(lines)} bend lines on layer BEND, {n} asked"
    # Radial, half a pitch from the seam first, then a pitch apart.
    start = 90 - st['flat_angle'] / 2
    angles = sorted((math.degrees(math.atan2(q[1][1], q[1][0])) - start) % 360 + start
                    for q in lines)
    p = st['flat_angle'] / n
    for k, a in enumerate(angles):
        near('bend line', a, 90 - st['flat_angle'] / 2 + (k + 0.5) * p, 1e-3)
    return bends


def main():
    cli, scratch = sys.argv[1], sys.argv[2]
    os.makedirs(scratch, exist_ok=True)
    # A, B, H, pieces, weld gap: a 3 m hopper, a flat one past 180 degrees a piece, a steep
    # narrow one, a half cone, a gap wide against the small radius; pointed cones in sectors,
    # one past 180 degrees, a half one with a gap.
    for A, B, H, N, g, half in ((3000, 400, 1500, 6, 3, False), (3000, 400, 1500, 1, 0, False),
                                (3000, 400, 1500, 1, 5, False), (2000, 1500, 300, 2, 2, False),
                                (500, 100, 2000, 3, 1, False), (1200, 300, 800, 4, 4, True),
                                (1000, 60, 700, 5, 25, False), (1000, 0, 800, 4, 4, False),
                                (1000, 0, 800, 1, 0, False), (1200, 0, 500, 3, 2, True)):
        check_piece(cli, scratch, A, B, H, N, g, half)
    for A, B, H, M in ((3000, 400, 1500, 2), (3000, 400, 6000, 5), (800, 100, 300, 3),
                       (1000, 0, 800, 3)):
        check_courses(cli, A, B, H, M)
    b = check_bends(cli, scratch, 100, 0.001, 100, 24)
    near('24 bends at 26.565 degrees', b['bend_angle'], 13.43, 0.005)
    for A, B, H, n in ((3000, 400, 1500, 12), (800, 700, 100, 8), (600, 100, 2500, 6)):
        check_bends(cli, scratch, A, B, H, n)
    # The nested pieces lie inside their sheets, clear of each other and of the edges.
    sheet = os.path.join(scratch, 'pieces_sheet.dxf')
    if os.path.exists(sheet):
        os.remove(sheet)
    j = calc(cli, ['--diameter-a', '3000', '--diameter-b', '400', '--height', '1500',
                   '--segments', '6', '--weld-gap', '3', '--sheet-width', '3000',
                   '--sheet-height', '1500', '--clearance', '10', '--save-sheet', sheet])
    # Every piece the counts promise is drawn, on both sheets.
    count = j['state']['count_as_given'] + j['state']['count_turned']
    assert count > 0, "no piece nested on the 3000 x 1500 sheet"
    here = os.path.dirname(os.path.abspath(__file__))
    check = subprocess.run([sys.executable, os.path.join(here, 'nesting_check.py'), sheet, '10',
                            '10', '1e-4', '--pieces', str(count)], capture_output=True, text=True)
    assert check.returncode == 0, f"nested pieces: {check.stdout.strip()} {check.stderr.strip()}"
    # A pointed cone's sectors, nested as pairs too, inside a margin.
    pointed = os.path.join(scratch, 'pointed_sheet.dxf')
    j = calc(cli, ['--diameter-a', '1000', '--diameter-b', '0', '--height', '800',
                   '--segments', '4', '--weld-gap', '3', '--sheet-width', '2000',
                   '--sheet-height', '1000', '--clearance', '5', '--nest', 'best', '--margin',
                   '10', '--save-sheet', pointed])
    out = subprocess.run([sys.executable, os.path.join(here, 'nesting_check.py'), pointed, '5',
                          '10', '1e-4'], check=True, capture_output=True, text=True)
    drawn = json.loads(out.stdout)['pieces']
    assert drawn > 0 and drawn == j['nest']['per_sheet'], \
        f"{drawn} pointed pieces drawn, {j['nest']['per_sheet']} reported"
    print("pieces_check: all cases agree")


if __name__ == '__main__':
    try:
        main()
    except AssertionError as e:
        print(f"pieces_check: {e}", file=sys.stderr)
        sys.exit(1)
