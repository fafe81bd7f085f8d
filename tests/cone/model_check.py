#!/usr/bin/env python3
"""The rolled model against the flat pattern it is rolled from, by plain geometry.

For a table of patterns (full, half, pointed, steep, flat, with a plate and in pieces):
- each rim of the pattern's fibre is as long as the flat arc it is rolled from (R * angle),
  and is a circle about the axis at one height;
- every generator and seam, extended, runs through the apex, and its ends lie at their flat
  radii from it (rolling bends the plate, it does not stretch it);
- the rims close the round: a full cone's ends meet, a half cone's lie half a turn apart;
- a plate's two surfaces lie the thickness apart along the wall's normal.

    model_check.py TOOL
"""

import json
import math
import subprocess
import sys

# R, r, flat angle (degrees), half, thickness, K-factor, pieces
TABLE = [
    (912.4144, 304.1381, 59.1836, 0, 0, 0.5, 1),  # steep
    (538.5165, 484.6648, 334.2516, 0, 0, 0.5, 1),  # flat
    (180.2776, 0, 199.6921, 0, 0, 0.5, 1),  # pointed
    (150, 60, 90, 1, 0, 0.5, 1),  # half
    (721.1103, 360.5551, 199.6921, 0, 6, 0.4, 4),  # plate, in pieces
    (1000, 999, 359, 0, 0, 0.5, 1),  # almost flat
    (5000, 4500, 3.6, 0, 0, 0.5, 1),  # very steep
]


def dist(a, b):
    return math.dist(a, b)


def check(row, tool):
    R, r, fa, half, t, k, pieces = row
    out = subprocess.run([tool] + [str(v) for v in row], capture_output=True, text=True,
                         check=True).stdout
    m = json.loads(out)
    faults = []
    surfaces = 2 if t > 0 else 1
    per = 2 if r > 0 else 1
    if len(m["rims"]) != surfaces * per:
        faults.append(f"{len(m['rims'])} rims")
    apex = m["apex"]
    sweep = math.radians(fa)
    # The fibre: the only surface, or for a plate none of the two (checked apart below).
    if t == 0:
        for rim, radius in zip(m["rims"], [R, r][:per]):
            # The rim is an arc about the axis: its radius times the angle its points go round
            # is its length, which rolling keeps from the flat arc.
            turned = 0.0
            for p, q in zip(rim, rim[1:]):
                step = math.atan2(q[1], q[0]) - math.atan2(p[1], p[0])
                turned += (step + math.pi) % (2 * math.pi) - math.pi
            rolled = math.hypot(rim[0][0], rim[0][1]) * abs(turned)
            want = radius * sweep
            if abs(rolled - want) > 1e-9 * want:
                faults.append(f"rim {radius}: {rolled} long, the flat arc {want}")
            zs = {round(p[2], 6) for p in rim}
            if len(zs) != 1:
                faults.append(f"rim {radius} not at one height")
            radii = [math.hypot(p[0], p[1]) for p in rim]
            if max(radii) - min(radii) > 1e-6 * radius:
                faults.append(f"rim {radius} not round about the axis")
            turn = math.degrees(math.atan2(rim[-1][1], rim[-1][0]) - math.atan2(rim[0][1], rim[0][0])) % 360
            want_turn = 180 if half else 0
            if min(abs(turn - want_turn), 360 - abs(turn - want_turn)) > 1e-6:
                faults.append(f"rim {radius} ends {turn} degrees round, not {want_turn}")
        for line in m["generators"] + m["seams"]:
            a, b = line
            for p, want in ((a, r), (b, R)):
                if abs(dist(p, apex) - want) > 1e-6 * R:
                    faults.append(f"a generator's end lies {dist(p, apex)} from the apex, not {want}")
            # Collinear with the apex: the triangle apex-a-b has no area.
            u = [a[i] - apex[i] for i in range(3)]
            v = [b[i] - apex[i] for i in range(3)]
            cross = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
            if math.hypot(*cross) > 1e-6 * R * R:
                faults.append("a generator misses the apex")
    else:
        inner, outer = m["rims"][0], m["rims"][per]
        for p, q in zip(inner, outer):
            if abs(dist(p, q) - t) > 1e-9 * R:
                faults.append(f"surfaces {dist(p, q)} apart, not {t}")
                break
    if len(m["piece_seams"]) != surfaces * (pieces - 1):
        faults.append(f"{len(m['piece_seams'])} piece seams for {pieces} pieces")
    return faults


def main():
    tool = sys.argv[1]
    bad = 0
    for row in TABLE:
        for fault in check(row, tool):
            print(row, fault)
            bad += 1
    print(f"{len(TABLE)} patterns, {bad} faults")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
