#!/usr/bin/python3
"""Off-centre cones and ends cut on a slant against a 3D model of their own.

The part is built here from its definition alone: the wall is the lines joining the points of
end A's circle to the points of end B's circle in the same direction from each centre, and each
rim is where those lines cross the end's (tilted) plane. The wall is then unrolled the way a
loftsman does it, by laying the strip of triangles between neighbouring lines flat one after
the other; two neighbouring lines of such a wall lie in one plane, so the rims' points land
where the exact development puts them. What offset_cone_tool prints (the rims as biarcs, the
seam, the table of generators, the least and greatest angle and length) must agree with that:
rims within 0.01 mm, tangent where arcs meet, lengths and area to 0.01 % or better.

usage: offset_cone_check.py OFFSET_CONE_TOOL
"""
import json, math, subprocess, sys

import numpy as np
from shapely.geometry import Polygon

TOOL = sys.argv[1]
STRIPS = 7200  # triangle pairs around the wall; a multiple of every table's row count
TOLERANCE = 0.01  # mm, how far a rim may stray from the exact curve
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)


def near(a, b, tol, what):
    check(abs(a - b) <= tol, f"{what}: {a} against {b} (tolerance {tol})")


def tool(A, B, H, E, cut_a=0, cut_b=0, seam="short", n=24):
    out = subprocess.run([TOOL, repr(A), repr(B), repr(H), str(E), repr(cut_a), repr(cut_b),
                          seam, str(n)], capture_output=True, text=True, check=True).stdout
    return json.loads(out)


# ---- the part in 3D -------------------------------------------------------------------------

class Part:
    def __init__(self, A, B, H, E, cut_a, cut_b):
        self.a, self.b, self.H = A / 2, B / 2, H
        self.E = (A - B) / 2 if E == "flat" else float(E)
        self.cut_a, self.cut_b = cut_a, cut_b

    def lines(self, t):
        """Each line of the wall from its point on end A's circle to the one on end B's."""
        t = np.asarray(t, dtype=float)
        pa = np.stack([self.a * np.cos(t), self.a * np.sin(t), np.zeros_like(t)], axis=-1)
        pb = np.stack([self.E + self.b * np.cos(t), self.b * np.sin(t), np.full_like(t, self.H)],
                      axis=-1)
        return pa, pb

    @staticmethod
    def plane(centre, cut):
        c = math.radians(cut)
        return np.array(centre, dtype=float), np.array([-math.sin(c), 0.0, math.cos(c)])

    def rims(self, t):
        pa, pb = self.lines(t)
        d = pb - pa
        out = []
        for centre, cut in (((0, 0, 0), self.cut_a), ((self.E, 0, self.H), self.cut_b)):
            c, n = self.plane(centre, cut)
            lam = ((c - pa) @ n) / (d @ n)
            out.append(pa + lam[..., None] * d)
        return out  # rim A, rim B as 3D points

    def seam(self, side):
        ra, rb = self.rims([0.0, math.pi])
        lengths = np.linalg.norm(ra - rb, axis=1)
        # At a tie the seam goes to the side away from the offset.
        if side == "short":
            return 0.0 if lengths[0] < lengths[1] else math.pi
        return 0.0 if lengths[0] > lengths[1] else math.pi


def place(p, q, dp, dq, away):
    """The point at dp from p and dq from q, on the other side of pq from `away`."""
    base = q - p
    L = np.hypot(*base)
    e = base / L
    x = (dp * dp - dq * dq + L * L) / (2 * L)
    y = math.sqrt(max(dp * dp - x * x, 0.0))
    n = np.array([-e[1], e[0]])
    if np.cross(base, away - p) > 0:
        n = -n
    return p + x * e + y * n


def unroll(ra, rb, pointed):
    """Lays the strip of triangles (A_i, B_i, A_i+1), (B_i, A_i+1, B_i+1) flat in turn."""
    m = len(ra)
    fa, fb = np.zeros((m, 2)), np.zeros((m, 2))
    fb[0] = (0.0, np.linalg.norm(ra[0] - rb[0]))
    # The first triangle goes to the right of the seam; the mirror image is checked too.
    away = np.array([-1.0, 0.5])
    for i in range(m - 1):
        fa[i + 1] = place(fa[i], fb[i], np.linalg.norm(ra[i + 1] - ra[i]),
                          np.linalg.norm(ra[i + 1] - rb[i]),
                          away if i == 0 else fa[i - 1] if pointed else fb[i - 1])
        if pointed:
            fb[i + 1] = fb[i]
        else:
            fb[i + 1] = place(fb[i], fa[i + 1], np.linalg.norm(rb[i + 1] - rb[i]),
                              np.linalg.norm(rb[i + 1] - ra[i + 1]), fa[i])
    return fa, fb


def surface_area(ra, rb):
    def tri(p, q, r):
        return 0.5 * np.linalg.norm(np.cross(q - p, r - p), axis=1)
    return float(np.sum(tri(ra[:-1], rb[:-1], ra[1:]) + tri(rb[:-1], rb[1:], ra[1:])))


# ---- the tool's pattern ------------------------------------------------------------------------

def pieces(vertices, closed=False):
    v = vertices + ([vertices[0]] if closed else [])
    return [(np.array(v[i][:2]), np.array(v[i + 1][:2]), v[i][2]) for i in range(len(v) - 1)]


def arc_of(p, q, bulge):
    chord = q - p
    L = np.hypot(*chord)
    n = np.array([-chord[1], chord[0]]) / L
    k = L / 2 * (1 - bulge * bulge) / (2 * bulge)
    centre = (p + q) / 2 + k * n
    return centre, L / 2 * (1 + bulge * bulge) / (2 * abs(bulge)), 4 * math.atan(bulge)


def piece_points(p, q, bulge, count):
    s = np.linspace(0, 1, count)
    if bulge == 0:
        return p + s[:, None] * (q - p)
    centre, r, sweep = arc_of(p, q, bulge)
    a0 = math.atan2(*(p - centre)[::-1])
    a = a0 + s * sweep
    return centre + r * np.stack([np.cos(a), np.sin(a)], axis=1)


def piece_length(p, q, bulge):
    if bulge == 0:
        return float(np.hypot(*(q - p)))
    _, r, sweep = arc_of(p, q, bulge)
    return r * abs(sweep)


def path_points(vertices, closed=False):
    """Points along the path, an arc's every tenth of a degree."""
    pts = [piece_points(p, q, b, 2 + int(abs(math.degrees(4 * math.atan(b))) * 10))[:-1]
           for p, q, b in pieces(vertices, closed)]
    return np.concatenate(pts + ([] if closed else [np.array([vertices[-1][:2]])]))


def distance_to_polyline(points, line):
    """Least distance from each point to the polyline `line` (numpy, in blocks)."""
    a, b = line[:-1], line[1:]
    ab = b - a
    ll = np.maximum(np.einsum("ij,ij->i", ab, ab), 1e-300)
    best = np.full(len(points), np.inf)
    for s in range(0, len(points), 256):
        p = points[s:s + 256, None, :]
        u = np.clip(np.einsum("pij,ij->pi", p - a, ab) / ll, 0, 1)
        d = np.linalg.norm(p - (a + u[..., None] * ab), axis=2)
        best[s:s + 256] = d.min(axis=1)
    return best


def distance_to_path(points, vertices):
    """Least distance from each point to the pieces of the path, arcs taken as arcs."""
    best = np.full(len(points), np.inf)
    for p, q, bulge in pieces(vertices):
        ends = np.minimum(np.linalg.norm(points - p, axis=1), np.linalg.norm(points - q, axis=1))
        if bulge == 0:
            best = np.minimum(best, distance_to_polyline(points, np.array([p, q])))
            continue
        centre, r, sweep = arc_of(p, q, bulge)
        rel = points - centre
        a0 = math.atan2(*(p - centre)[::-1])
        # Angle of each point from the arc's start, in the arc's sense of turning.
        turn = (np.arctan2(rel[:, 1], rel[:, 0]) - a0) * math.copysign(1, sweep) % (2 * math.pi)
        on = turn <= abs(sweep)
        d = np.where(on, np.abs(np.linalg.norm(rel, axis=1) - r), ends)
        best = np.minimum(best, d)
    return best


def tangent_breaks(vertices):
    """Largest turn, in radians, where one piece of the path meets the next."""
    worst = 0.0
    ps = pieces(vertices)
    for (p0, q0, b0), (p1, q1, b1) in zip(ps, ps[1:]):
        def direction(p, q, b, end):
            c = (q - p) / np.hypot(*(q - p))
            half = 2 * math.atan(b) * (1 if end else -1)
            return np.array([c[0] * math.cos(half) - c[1] * math.sin(half),
                             c[0] * math.sin(half) + c[1] * math.cos(half)])
        out, into = direction(p0, q0, b0, True), direction(p1, q1, b1, False)
        worst = max(worst, abs(math.atan2(np.cross(out, into), out @ into)))
    return worst


def align(fa, fb, pat):
    """fa, fb moved so that the seam's first edge lies on the tool's, both ways of mirroring."""
    ta, tb = np.array(pat["rim_a"][0][:2]), np.array(pat["rim_b"][0][:2])
    results = []
    for mirror in (1, -1):
        ma, mb = fa * [mirror, 1], fb * [mirror, 1]
        u, v = mb[0] - ma[0], tb - ta
        if np.hypot(*u) == 0:  # a pointed cone's seam edge: align on the generator's end
            u, v = ma[len(ma) // 2] - ma[0], None
        angle = math.atan2(v[1], v[0]) - math.atan2(u[1], u[0]) if v is not None else 0
        rot = np.array([[math.cos(angle), -math.sin(angle)], [math.sin(angle), math.cos(angle)]])
        results.append(((ma - ma[0]) @ rot.T + ta, (mb - ma[0]) @ rot.T + ta))
    return results


# ---- the cases ---------------------------------------------------------------------------------

def develop(name, A, B, H, E, cut_a=0, cut_b=0, seam="short", n=24):
    pat = tool(A, B, H, E, cut_a, cut_b, seam, n)
    check("refusal" not in pat, f"{name}: refused: {pat.get('refusal')}")
    if "refusal" in pat:
        return None
    part = Part(A, B, H, E, cut_a, cut_b)
    ts = part.seam(seam)
    t = ts + np.linspace(0, 2 * math.pi, STRIPS + 1)
    ra, rb = part.rims(t)
    pointed = B == 0
    fa, fb = unroll(ra, rb, pointed)
    size = max(A, H)

    # Where the two unrollings lie over one another: the seam's first edge on the tool's, the
    # mirror image that fits.
    best = None
    for ma, mb in align(fa, fb, pat):
        off = distance_to_path(ma[:: STRIPS // 48], pat["rim_a"]).max()
        if best is None or off < best[0]:
            best = (off, ma, mb)
    _, fa, fb = best

    # The rims: every point of the unrolled wall within the tolerance of the tool's arcs, and
    # the arcs' points as near to the unrolled rim (every second point: its chords sag < 1e-3).
    worst_a = distance_to_path(fa, pat["rim_a"]).max()
    worst_b = 0.0 if pointed else distance_to_path(fb, pat["rim_b"]).max()
    check(worst_a <= TOLERANCE, f"{name}: rim A strays {worst_a} from the exact curve")
    check(worst_b <= TOLERANCE, f"{name}: rim B strays {worst_b} from the exact curve")
    back_a = distance_to_polyline(path_points(pat["rim_a"]), fa[::2]).max()
    back_b = 0.0 if pointed else distance_to_polyline(path_points(pat["rim_b"]), fb[::2]).max()
    check(max(back_a, back_b) <= TOLERANCE + 1e-3, f"{name}: an arc strays {max(back_a, back_b)}")
    bends = max(tangent_breaks(pat["rim_a"]), 0 if pointed else tangent_breaks(pat["rim_b"]))
    check(bends < 1e-7, f"{name}: rim arcs meet at a corner of {bends} rad")

    # Lengths: rims as long as the 3D rims, the seam's edges as the seam generator.
    for which, path, rim in (("A", pat["rim_a"], ra), ("B", pat["rim_b"], rb)):
        if which == "B" and pointed:
            continue
        flat = sum(piece_length(p, q, b) for p, q, b in pieces(path))
        true = float(np.sum(np.linalg.norm(np.diff(rim, axis=0), axis=1)))
        near(flat, true, 1e-4 * true, f"{name}: rim {which} length")
    seam_3d = float(np.linalg.norm(ra[0] - rb[0]))
    for k in (0, -1):
        edge = np.hypot(pat["rim_a"][k][0] - pat["rim_b"][k][0],
                        pat["rim_a"][k][1] - pat["rim_b"][k][1])
        near(edge, seam_3d, 1e-9 * size, f"{name}: seam edge {k}")

    # The closed outline's area against the wall's.
    outline = Polygon(path_points(pat["outline"], closed=True))
    check(outline.is_valid, f"{name}: the outline crosses itself")
    area_3d = surface_area(ra, rb)
    near(outline.area, area_3d, 1e-4 * area_3d, f"{name}: area")

    # The table: generator k at t_s + 2 pi k / n, its true length a 3D distance, its place on
    # both rims where the unrolled wall has it.
    rows = pat["generators"]
    check(len(rows) == n, f"{name}: {len(rows)} rows for {n}")
    def chord(line, i):
        """Along and square to the chord between the unrolled rim's ends, right positive."""
        d = line[-1] - line[0]
        L = np.hypot(*d)
        if L == 0:
            return 0.0, 0.0
        p = line[i] - line[0]
        return float(p @ d) / L, float(p[0] * d[1] - p[1] * d[0]) / L

    for k, (around, at_a, at_b, length, *chords) in enumerate(rows):
        i = k * STRIPS // n
        near(length, float(np.linalg.norm(ra[i] - rb[i])), 1e-9 * size, f"{name}: row {k} length")
        if pat["cylinder"]:
            pa, pb = (around - pat["width"] / 2, at_a), (around - pat["width"] / 2, at_b)
        else:
            th = math.radians(90 - pat["flat_angle"] / 2 + around)
            pa, pb = (at_a * math.cos(th), at_a * math.sin(th)), (at_b * math.cos(th),
                                                                 at_b * math.sin(th))
        near(math.dist(pa, fa[i]), 0, 1e-7 * size, f"{name}: row {k} on rim A")
        near(math.dist(pb, fb[i]), 0, 1e-7 * size, f"{name}: row {k} on rim B")
        for which, got, line in (("A", chords[:2], fa), ("B", chords[2:], fb)):
            for value, mine in zip(got, chord(line, i)):
                near(value, mine, 1e-7 * size, f"{name}: row {k} chord {which}")

    # Least and greatest length and angle to end A's circle's plane around the wall.
    lengths = np.linalg.norm(ra - rb, axis=1)
    pa, pb = part.lines(t)
    d = pb - pa
    angles = np.degrees(np.arctan2(np.abs(d[:, 2]), np.hypot(d[:, 0], d[:, 1])))
    # The fine grid may fall a hair short of the true extreme.
    for what, mine, theirs, tol in (("length_min", lengths.min(), pat["length_min"], 1e-6 * size),
                                    ("length_max", lengths.max(), pat["length_max"], 1e-6 * size),
                                    ("angle_min", angles.min(), pat["angle_min"], 1e-6),
                                    ("angle_max", angles.max(), pat["angle_max"], 1e-6)):
        near(mine, theirs, tol, f"{name}: {what}")

    pieces_a, pieces_b = len(pat["rim_a"]) - 1, len(pat["rim_b"]) - 1
    print(f"{name}: rims {pieces_a} + {pieces_b} arcs, strays {worst_a:.5f} / {worst_b:.5f} mm, "
          f"area {outline.area:.3f} against {area_3d:.3f}, seam {seam_3d:.4f}")
    return pat


develop("right cone 400/200/300", 400, 200, 300, 0)
develop("flat-side reducer 300/150/250", 300, 150, 250, "flat")
develop("flat-side reducer, seam long", 300, 150, 250, "flat", seam="long")
develop("right cone cut 30 at B", 400, 200, 300, 0, cut_b=30)
develop("hopper 1200/300/800 E 300 cut 15 at A", 1200, 300, 800, 300, cut_a=15)
develop("hopper 1200/300/800 E 300 cut 15 at B", 1200, 300, 800, 300, cut_b=15)
develop("offset cone both ends cut", 500, 250, 400, 80, cut_a=-10, cut_b=20, n=36)
develop("overhang E 250 past flat 100", 400, 200, 300, 250)
develop("pipe cut 45 at A", 200, 200, 300, 0, cut_a=45)
develop("oblique cylinder cut 20 at B", 200, 200, 300, 100, cut_b=20, n=12)
develop("pointed offset cone cut 10 at A", 400, 0, 300, 50, cut_a=10)
develop("shallow cone 2000/1000/100 E 200 cut 5 at A", 2000, 1000, 100, 200, cut_a=5, n=60)
# The apex 33 m off, the wall leaning 1 degree, end B cut across it at -38 degrees.
develop("far apex, steep cut across a flat wall", 890.8, 847.8, 29.8, 1630.9, cut_b=-38.4)

# The right cone as the limit: an offset and cuts of 1e-7 give the same pattern to 1e-6.
right = tool(400, 200, 300, 0)
limit = tool(400, 200, 300, 1e-7, 1e-7, 1e-7)
near(limit["flat_angle"], right["flat_angle"], 1e-6, "limit: flat angle")
for k, (r, l) in enumerate(zip(right["generators"], limit["generators"])):
    for i in range(4):
        near(l[i], r[i], 1e-6, f"limit: row {k} value {i}")

# The cut's limit from the 3D lines: a plane raised on +x that is parallel to a line of the wall
# misses it. Just short of the limit the cut may still be refused for meeting the other end,
# never for missing a line; just past it, it is refused for that, by the name of the cut.
for A, B, H, E in ((400, 100, 300, 0), (1200, 300, 800, 300), (200, 200, 300, 100)):
    part = Part(A, B, H, E, 0, 0)
    pa, pb = part.lines(np.linspace(0, 2 * math.pi, 36001))
    d = pb - pa  # from end A up to end B
    upper = min(90.0, float(np.degrees(np.arctan2(d[:, 2], d[:, 0])).min()))
    inside, past = tool(A, B, H, E, upper - 0.5, 0), tool(A, B, H, E, upper + 0.01, 0)
    check("misses" not in inside.get("refusal", ""), f"{A}/{B}/{H} E {E}: {upper - 0.5}: {inside}")
    check("misses" in past.get("refusal", "") and past.get("fault") == "Cut A",
          f"{A}/{B}/{H} E {E}: {upper + 0.01}: {past}")
    print(f"{A}/{B}/{H} E {E}: cut A limit {upper:.4f} degrees: "
          f"{inside.get('refusal', 'accepted')} / {past.get('refusal')}")

if failures:
    print(f"{len(failures)} failures", file=sys.stderr)
    sys.exit(1)
print("offset cones: all agree")
