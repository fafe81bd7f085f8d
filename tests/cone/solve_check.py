#!/usr/bin/python3
"""Cones given by Diameter A, Diameter B and Length, through flarepat-cli, checked with geometry
of their own: the cone built in 3D from the solved height must have the given wall, and the
saved pattern (DXF, read by ezdxf) must roll up into it (arcs as long as the rims, edges as
long as the wall). A wall too short to join the rims is refused, naming Length.

usage: solve_check.py FLAREPAT_CLI WORK_DIR
"""
import json, math, os, subprocess, sys
import ezdxf

CLI, WORK = sys.argv[1], sys.argv[2]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)


def near(a, b, tol, what):
    check(abs(a - b) <= tol, f"{what}: {a} != {b} (tolerance {tol})")


def calc(name, *args):
    os.makedirs(WORK, exist_ok=True)
    pat = os.path.join(WORK, name + ".dxf")
    run = subprocess.run([CLI, "calc", *args, "--json", "--save-pattern", pat],
                         capture_output=True, text=True)
    return run, pat


def outline(path):
    arcs, lines = [], []
    for e in ezdxf.readfile(path).modelspace():
        if e.dxftype() == "ARC":
            span = (e.dxf.end_angle - e.dxf.start_angle) % 360 or 360
            arcs.append(e.dxf.radius * math.radians(span))
        elif e.dxftype() == "LINE":
            lines.append(math.dist((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)))
    return sorted(arcs, reverse=True), sorted(lines)


def rim(d, z, k):
    """Point k of 12 on the rim of diameter d at height z."""
    a = 2 * math.pi * k / 12
    return (d / 2 * math.cos(a), d / 2 * math.sin(a), z)


# name, A, B (text: "0" is a pointed cone), L, full cone
solved = [
    ("frustum", 20.0, "10", 14.0, True),
    ("steep", 1000.0, "400", 2500.0, True),
    ("flat", 1000.0, "400", 300.0001, True),
    ("half", 800.0, "300", 600.0, False),
    ("pointed", 500.0, "0", 400.0, True),
]
for name, A, b_text, L, full in solved:
    B = float(b_text)
    args = ["--diameter-a", str(A), "--diameter-b", b_text, "--length", repr(L)]
    if not full:
        args.append("--half")
    run, pat = calc(name, *args)
    check(run.returncode == 0, f"{name}: status {run.returncode} {run.stdout} {run.stderr}")
    if run.returncode != 0:
        continue
    s = json.loads(run.stdout)["state"]
    H = s["height_f"]
    check(H > 0, f"{name}: height {H}")
    # The cone in 3D: a wall line from rim to rim (or to the point) is L long.
    near(math.dist(rim(A, 0, 0), rim(B, H, 0)), L, 1e-9 * L, f"{name} wall")
    near(s["side_length"], L, 0, f"{name} length kept")
    # The pattern rolls up into that cone.
    share = 1 if full else 0.5
    arcs, lines = outline(pat)
    check(len(arcs) == (1 if B == 0 else 2) and len(lines) == 2, f"{name}: {arcs} {lines}")
    # Drawing files keep four decimals of the angles.
    near(arcs[0], share * math.pi * A, 1e-4 * A, f"{name} outer arc length")
    if B > 0 and len(arcs) > 1:
        near(arcs[1], share * math.pi * B, 1e-4 * A, f"{name} inner arc length")
    for edge in lines:
        near(edge, L, 1e-3, f"{name} edge length")

# Diameters equal: a cylinder as tall as its wall.
run, pat = calc("cylinder", "--diameter-a", "300", "--diameter-b", "300", "--length", "450")
check(run.returncode == 0, f"cylinder: status {run.returncode} {run.stderr}")
if run.returncode == 0:
    s = json.loads(run.stdout)["state"]
    near(s["height_f"], 450, 0, "cylinder height")
    check(s["shape"] == "cylinder", f"cylinder: shape {s['shape']}")

# Walls that cannot join the rims: refused, naming Length, and nothing written.
for name, A, b_text, L in [("short", 20, "10", 5), ("short_pointed", 20, "0", 10),
                           ("much_too_short", 1000, "400", 10)]:
    run, pat = calc(name, "--diameter-a", str(A), "--diameter-b", b_text, "--length", str(L))
    check(run.returncode == 1, f"{name}: status {run.returncode}")
    messages = json.loads(run.stdout)["messages"] if run.stdout else []
    check(len(messages) == 1 and messages[0].startswith("Length must be longer"),
          f"{name}: {messages}")
    check(not os.path.exists(pat), f"{name}: a pattern was written")

if failures:
    print(f"{len(failures)} failed", file=sys.stderr)
    sys.exit(1)
print("solve check passed")
