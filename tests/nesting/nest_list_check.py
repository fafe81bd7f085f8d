#!/usr/bin/python3
"""Orders of several jobs through `flarepat-cli nest`, each saved sheet read back and checked
with geometry of its own (ezdxf for the file, shapely for the shapes, true arcs finely
tessellated):

- every sheet named as promised (FILE, FILE-2, ...) and no more;
- on each sheet, every piece at least the margin inside the sheet drawn as the JSON says, no
  two pieces closer than the clearance and none overlapping;
- each piece told by its area, computed here from the job's diameters and height (the lateral
  area of the cone, half of it for a half cone, a share of it for a piece); the pieces per job
  on each sheet equal the JSON's, and over all sheets the quantities ordered.

usage: nest_list_check.py FLAREPAT_CLI WORKDIR
"""
import json, math, os, subprocess, sys
import ezdxf
from shapely.geometry import LineString
from shapely.ops import polygonize, unary_union

TOL = 2e-4  # chord tolerance of the arcs, well below NEAR
NEAR = 1e-3  # drawing files keep four decimals


def lateral_area(a, b, h):
    """The cone's side, flattened: pi (R + r) s; a cylinder's pi d h."""
    return math.pi * (a / 2 + b / 2) * math.hypot(h, (a - b) / 2)


# name: (calc options, the area of one piece)
JOBS = {
    'fan': (['--diameter-a', '400', '--diameter-b', '200', '--height', '200'],
            lateral_area(400, 200, 200)),
    'small': (['--diameter-a', '100', '--diameter-b', '50', '--height', '50'],
              lateral_area(100, 50, 50)),
    'cylinder': (['--diameter-a', '100', '--diameter-b', '100', '--height', '200'],
                 lateral_area(100, 100, 200)),
    'half': (['--diameter-a', '300', '--diameter-b', '150', '--height', '150', '--half'],
             lateral_area(300, 150, 150) / 2),
    'quarter': (['--diameter-a', '1200', '--diameter-b', '800', '--height', '400',
                 '--segments', '4'], lateral_area(1200, 800, 400) / 4),
}

# (name, {job: quantity}, sheets [(w, h)], clearance, margin, file extension)
ORDERS = [
    ('example', {'fan': 6, 'small': 60}, [(1250, 2500)], 5, 10, '.dxf'),
    ('mixed', {'fan': 12, 'small': 40, 'cylinder': 10, 'half': 8, 'quarter': 6},
     [(1250, 2500)], 5, 10, '.dxf'),
    ('two sizes', {'small': 30, 'cylinder': 5}, [(1250, 2500), (600, 600)], 3, 8, '.dxf'),
    ('svg', {'half': 20}, [(1000, 1000)], 5, 10, '.svg'),
]


def arc_points(cx, cy, r, a0, a1):
    span = (a1 - a0) % 360 or 360
    step = 2 * math.degrees(math.acos(max(-1, 1 - TOL / r))) if r > TOL else 90
    n = max(2, math.ceil(span / max(step, 1e-3)))
    return [(cx + r * math.cos(math.radians(a0 + span * k / n)),
             cy + r * math.sin(math.radians(a0 + span * k / n))) for k in range(n + 1)]


def read_sheet(path, w, h):
    """The pieces of a saved sheet, and the problems with its outline."""
    curves, border, problems = [], set(), []
    for e in ezdxf.readfile(path).modelspace():
        if e.dxftype() == 'LINE':
            p, q = (e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)
            side = None
            for k, (coord, value) in enumerate(((0, 0), (0, w), (1, 0), (1, h))):
                if abs(p[coord] - value) < NEAR and abs(q[coord] - value) < NEAR:
                    side = k
            if side is not None:
                border.add(side)
                continue
            curves.append([p, q])
        elif e.dxftype() == 'ARC':
            curves.append(arc_points(e.dxf.center.x, e.dxf.center.y, e.dxf.radius,
                                     e.dxf.start_angle, e.dxf.end_angle))
        elif e.dxftype() == 'CIRCLE':
            curves.append(arc_points(e.dxf.center.x, e.dxf.center.y, e.dxf.radius, 0, 360))
    if border != {0, 1, 2, 3}:
        problems.append(f'{path}: the sheet {w} x {h} is not drawn')
    # Outlines: curves joined where their ends meet. An end within NEAR of one seen before is
    # moved onto it, so that the outline closes.
    parent = list(range(len(curves)))

    def find(i):
        while parent[i] != i:
            parent[i] = parent[parent[i]]
            i = parent[i]
        return i
    seen = {}

    def snapped(p, i):
        cx, cy = math.floor(p[0] / NEAR), math.floor(p[1] / NEAR)
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                for q, j in seen.get((cx + dx, cy + dy), []):
                    if abs(q[0] - p[0]) <= NEAR and abs(q[1] - p[1]) <= NEAR:
                        parent[find(i)] = find(j)
                        return q
        seen.setdefault((cx, cy), []).append((p, i))
        return p
    for i, c in enumerate(curves):
        c[0] = snapped(c[0], i)
        c[-1] = snapped(c[-1], i)
    groups = {}
    for i, c in enumerate(curves):
        groups.setdefault(find(i), []).append(c)
    pieces = []
    for g in groups.values():
        polys = list(polygonize(unary_union([LineString(c) for c in g])))
        if len(polys) != 1:
            problems.append(f'{path}: an outline of {len(g)} curves closes {len(polys)} areas')
            continue
        pieces.append(polys[0])
    return pieces, problems


def check_sheet(path, sheet, clearance, margin, areas):
    w, h = sheet['width'], sheet['height']
    pieces, problems = read_sheet(path, w, h)
    counts = {}
    for i, p in enumerate(pieces):
        x0, y0, x1, y1 = p.bounds
        edge = min(x0, y0, w - x1, h - y1)
        if edge < margin - NEAR:
            problems.append(f'{path}: piece {i} is {edge:.4f} from the sheet edge')
        job = [name for name, a in areas.items() if abs(p.area - a) <= 5e-3 * a]
        if len(job) != 1:
            problems.append(f'{path}: piece {i} of area {p.area:.1f} is no job of the order')
            continue
        counts[job[0]] = counts.get(job[0], 0) + 1
    order = sorted(range(len(pieces)), key=lambda k: pieces[k].bounds[0])
    min_gap = math.inf
    for a, i in enumerate(order):
        p = pieces[i]
        for j in order[a + 1:]:
            q = pieces[j]
            if q.bounds[0] > p.bounds[2] + clearance:
                break
            if q.bounds[1] > p.bounds[3] + clearance or q.bounds[3] < p.bounds[1] - clearance:
                continue
            d = p.distance(q)
            min_gap = min(min_gap, d)
            if d < clearance - NEAR or p.intersection(q).area > NEAR:
                problems.append(f'{path}: pieces {i} and {j} {d:.4f} apart')
    if counts != sheet['parts']:
        problems.append(f'{path}: pieces {counts} on the sheet, {sheet["parts"]} in the JSON')
    return counts, min_gap, problems


def run(cli, args):
    return subprocess.run([cli] + args, capture_output=True, text=True,
                          env=dict(os.environ, QT_QPA_PLATFORM='offscreen'))


def main():
    cli, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    problems = []
    files = {}
    for name, (options, _) in JOBS.items():
        files[name] = os.path.join(work, name + '.cone')
        r = run(cli, ['calc'] + options + ['--save-job', files[name]])
        if r.returncode != 0:
            sys.exit(f'cannot make the job {name}: {r.stderr}')
    for title, quantities, sheets, clearance, margin, ext in ORDERS:
        base = os.path.join(work, title.replace(' ', '-'))
        for old in os.listdir(work):
            if old.startswith(os.path.basename(base)) and old.endswith(ext):
                os.remove(os.path.join(work, old))
        args = ['nest'] + [f'{files[j]}:{q}' for j, q in quantities.items()]
        for w, h in sheets:
            args += ['--sheet-width', str(w), '--sheet-height', str(h)]
        args += ['--clearance', str(clearance), '--margin', str(margin),
                 '--save-sheets', base + ext, '--json']
        r = run(cli, args)
        if r.returncode != 0:
            problems.append(f'{title}: {r.stderr.strip()}')
            continue
        report = json.loads(r.stdout)
        n = report['sheets_needed']
        names = [base + ext] + [f'{base}-{k}{ext}' for k in range(2, n + 1)]
        if len(report['sheets']) != n:
            problems.append(f'{title}: {len(report["sheets"])} sheets listed, {n} needed')
        missing = [f for f in names if not os.path.exists(f)]
        if missing or os.path.exists(f'{base}-{n + 1}{ext}'):
            problems.append(f'{title}: files {missing} missing or one too many')
            continue
        # The JSON names each job by its file as given.
        by_file = {files[j]: j for j in quantities}
        areas = {j: JOBS[j][1] for j in quantities}
        total = {j: 0 for j in quantities}
        for k, sheet in enumerate(report['sheets']):
            sizes = [(w, h) for w, h in sheets]
            if (sheet['width'], sheet['height']) not in sizes:
                problems.append(f'{title}: sheet {k + 1} of a size not in stock')
            named = {by_file[f]: c for f, c in sheet['parts'].items()}
            for j, c in named.items():
                total[j] += c
            if ext != '.dxf':
                continue
            counts, gap, found = check_sheet(names[k], dict(sheet, parts=named), clearance,
                                             margin, areas)
            problems += found
            print(f'{title}, sheet {k + 1} ({sheet["width"]:g} x {sheet["height"]:g}): {counts}, '
                  f'yield {sheet["yield_percent"]:.1f} %, closest {gap:.4f}')
        if total != quantities:
            problems.append(f'{title}: {total} placed, {quantities} ordered')
        if title == 'example':
            first = {by_file[f]: c for f, c in report['sheets'][0]['parts'].items()}
            # libnest2d puts all 6 fans and 47 small cones on the first sheet.
            if first.get('fan', 0) < 6 or first.get('small', 0) < 47:
                problems.append(f'example: {first} on the first sheet, below libnest2d')

    # Refusals name what is wrong.
    refusals = [
        (['nest', files['fan'] + ':0', '--sheet-width', '1000', '--sheet-height', '1000'],
         'the quantity must be'),
        (['nest', files['fan'] + ':2', '--sheet-width', 'x', '--sheet-height', '1000'],
         '--sheet-width takes a number above 0'),
        (['nest', files['fan'] + ':2', '--sheet-width', '1000'], '--sheet-height'),
        (['nest', files['fan'] + ':2', '--sheet-width', '1000', '--sheet-height', '1000',
          '--clearance', '-1'], '--clearance takes a number of 0 or more'),
        (['nest', os.path.join(work, 'none.cone') + ':2', '--sheet-width', '1000',
          '--sheet-height', '1000'], 'none.cone'),
        (['nest', files['fan'] + ':2', '--sheet-width', '300', '--sheet-height', '300'],
         'fits on no sheet'),
    ]
    for args, said in refusals:
        r = run(cli, args)
        if r.returncode == 0 or said not in r.stderr:
            problems.append(f'{" ".join(args[1:])}: status {r.returncode}, said {r.stderr!r}')
    for p in problems:
        print('PROBLEM', p)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
