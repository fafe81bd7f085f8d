#!/usr/bin/python3
"""Nests a table of cones with flarepat-cli and checks each written sheet drawing with
nesting_check.py (true shapes, independent of the layout code).

usage: nesting_table.py FLAREPAT_CLI WORK_DIR
"""
import json, math, os, subprocess, sys

HERE = os.path.dirname(os.path.abspath(__file__))


def fan(flat_angle):
    """Diameters 100 and 40 with the wall angle that gives this sector angle (full cone)."""
    return ['--diameter-a', '100', '--diameter-b', '40',
            '--angle', repr(90 - math.degrees(math.asin(flat_angle / 360)))]


def cone(a, b, h, half=False):
    return ['--diameter-a', a, '--diameter-b', b, '--height', h] + (['--half'] if half else [])


# (name, cone options, clearance, sheet width, sheet height, extra options, margin)
CASES = [
    ('example full', cone('20', '10', '5'), '.1', '100', '200', [], 0),
    ('example half', cone('20', '10', '5', True), '.1', '100', '200', [], 0),
    ('example 100/60', cone('100', '60', '80'), '.5', '1000', '2000', [], 0),
    ('square sheet', cone('20', '10', '5'), '0', '100', '100', [], 0),
    ('narrow band', cone('20', '19', '1'), '.1', '100', '50', [], 0),
    ('narrow band wide', cone('200', '190', '20'), '1', '1000', '700', [], 0),
    ('narrow half band', cone('200', '196', '30', True), '2', '800', '600', [], 0),
    ('half steep', cone('60', '20', '100', True), '3', '500', '400', [], 0),
    ('overlap at clearance 0', cone('100', '40', '33.541'), '0', '1000', '1000', [], 0),
    ('gap short of 5', cone('20', '10', '5'), '5', '100', '200', [], 0),
    # A large radius of 100001 is left out here: four decimals of an arc's angle in the drawing
    # file move its ends by about 0.1, so its outline no longer closes for the check.
# Copies that touch share corner points and would join into one outline for the check, so
# the fans keep a small clearance.
] + [(f'fan {fa} clearance {cl}', fan(fa), cl, '450', '300', [], 0)
     for fa in (160, 180, 200, 220, 240, 250, 256, 263, 270, 285, 300) for cl in ('.01', '4')] + [
    # The best of all layouts (pairs turned half a turn), inside a margin.
    ('best: fan on a shop plate', cone('400', '200', '200'), '10', '1250', '2500',
     ['--nest', 'best', '--margin', '10'], 10),
    ('best: half fan', cone('400', '200', '200', True), '10', '3000', '1500',
     ['--nest', 'best', '--margin', '10'], 10),
    ('best: narrow band', cone('1000', '950', '100'), '5', '3000', '1500',
     ['--nest', 'best', '--margin', '10'], 10),
    ('best: narrow half band', cone('200', '196', '30', True), '2', '800', '600',
     ['--nest', 'best', '--margin', '3'], 3),
    ('best: steep', cone('300', '100', '600'), '5', '3000', '1500',
     ['--nest', 'best', '--margin', '10'], 10),
    ('best: near-full cone', cone('300', '280', '5'), '5', '3000', '1500',
     ['--nest', 'best'], 0),
    ('best: example', cone('20', '10', '5'), '.1', '100', '200', ['--nest', 'best'], 0),
    ('best: clearance .01', cone('400', '200', '200'), '.01', '1250', '2500', ['--nest', 'best'],
     0),
    ('grid in a margin', cone('400', '200', '200'), '10', '1250', '2500', ['--margin', '25'], 25),
] + [(f'best: fan {fa}', fan(fa), '4', '450', '300', ['--nest', 'best', '--margin', '6'], 6)
     for fa in (160, 200, 230, 260)] + [
    # Pieces of a cone cut in segments: the grid along their smallest rectangle, and the best
    # of grid and pairs. Radii under a metre, so that the file's four decimals of an arc's
    # angle stay inside the check's tolerance.
    ('pieces: grid of 6', cone('1000', '200', '500'), '5', '1500', '1000',
     ['--segments', '6', '--weld-gap', '3'], 0),
    ('pieces: best of 6', cone('1000', '200', '500'), '5', '1500', '1000',
     ['--segments', '6', '--weld-gap', '3', '--nest', 'best', '--margin', '10'], 10),
    ('pieces: best of 3, flat', cone('1200', '800', '150'), '4', '2500', '1250',
     ['--segments', '3', '--weld-gap', '2', '--nest', 'best', '--margin', '10'], 10),
    ('pieces: best of 4, steep', cone('300', '100', '600'), '3', '1500', '1000',
     ['--segments', '4', '--weld-gap', '1', '--nest', 'best', '--margin', '5'], 5),
    ('pieces: best of a half cone in 2', cone('600', '200', '300', True), '2', '1000', '500',
     ['--segments', '2', '--weld-gap', '2', '--nest', 'best'], 0),
    ('pieces: best of course 2 of 2 in 3', cone('800', '200', '800'), '5', '1500', '1000',
     ['--courses', '2', '--course', '2', '--segments', '3', '--nest', 'best', '--margin', '8'],
     8),
    ('pieces: best, weld gap only', cone('500', '300', '200'), '.5', '1250', '800',
     ['--weld-gap', '4', '--nest', 'best'], 0),
    # Best of all past one lattice: the lattice turned by any angle, the strip it leaves filled.
    # The jobs where a general nester (convex hulls, 24 turns) found 5, 7, 3 and 10.
    ('best: steep on a shop plate', cone('300', '100', '600'), '5', '1250', '2500',
     ['--nest', 'best', '--margin', '10'], 10),
    ('best: steep half cone', cone('300', '100', '600', True), '5', '1000', '2000',
     ['--nest', 'best', '--margin', '10'], 10),
    ('best: big half cone', cone('1200', '800', '400', True), '10', '1500', '3000',
     ['--nest', 'best', '--margin', '10'], 10),
    ('best: half fan on 1000 x 2000', cone('400', '200', '200', True), '10', '1000', '2000',
     ['--nest', 'best', '--margin', '10'], 10),
    ('best: fan 80', fan(80), '4', '450', '300', ['--nest', 'best', '--margin', '6'], 6),
    ('best: fan 345', fan(345), '4', '450', '300', ['--nest', 'best', '--margin', '6'], 6),
    ('best: small cones on a shop plate', cone('100', '60', '80'), '2', '1250', '2500',
     ['--nest', 'best', '--margin', '10'], 10),
    ('best: big cone on a small sheet', cone('900', '500', '300'), '10', '1000', '2000',
     ['--nest', 'best', '--margin', '10'], 10),
    ('best: cylinder', cone('100', '100', '80'), '5', '1130', '420',
     ['--nest', 'best', '--margin', '5'], 5),
]


# The pieces a sheet took with the best of the grids and the pairs alone: the best of all never
# holds fewer. Where the turned lattices and the filled strips take more, they must keep doing
# so (below the table).
AT_LEAST = {
    'best: fan on a shop plate': 9,
    'best: half fan': 25,
    'best: narrow band': 6,
    'best: narrow half band': 36,
    'best: steep': 8,
    'best: near-full cone': 40,
    'best: example': 35,
    'best: clearance .01': 9,
    'best: fan 160': 4,
    'best: fan 200': 4,
    'best: fan 230': 4,
    'best: fan 260': 8,
    'pieces: best of 6': 6,
    'pieces: best of 3, flat': 7,
    'pieces: best of 4, steep': 12,
    'pieces: best of a half cone in 2': 2,
    'pieces: best of course 2 of 2 in 3': 6,
    'pieces: best, weld gap only': 1,
    'best: steep on a shop plate': 3,
    'best: steep half cone': 6,
    'best: big half cone': 2,
    'best: half fan on 1000 x 2000': 9,
    'best: fan 80': 1,
    'best: fan 345': 8,
    'best: small cones on a shop plate': 103,
    'best: big cone on a small sheet': 1,
    'best: cylinder': 13,
}
AT_LEAST.update({
    'best: half fan': 30,
    'best: narrow half band': 41,
    'best: near-full cone': 49,
    'best: fan 160': 5,
    'best: fan 200': 6,
    'best: fan 230': 6,
    'pieces: best, weld gap only': 2,
    'best: steep on a shop plate': 4,
    'best: big half cone': 4,
    'best: half fan on 1000 x 2000': 12,
    'best: fan 80': 2,
    'best: small cones on a shop plate': 116,
    'best: cylinder': 16,
})


def run_case(cli, work, i, case):
    name, cone_opts, cl, w, h, extra, margin = case
    dxf = os.path.join(work, f'case{i}.dxf')
    if os.path.exists(dxf):
        os.remove(dxf)
    args = [cli, 'calc', *cone_opts, '--clearance', cl, '--sheet-width', w, '--sheet-height', h,
            *extra, '--save-sheet', dxf, '--json']
    run = subprocess.run(args, capture_output=True, text=True)
    if run.returncode != 0:
        return f'{name}: flarepat-cli exit {run.returncode}: {run.stderr.strip()}'
    report = json.loads(run.stdout)
    pieces = report['state']['count_as_given'] + report['state']['count_turned']
    if report.get('nest', {}).get('strategy') == 'best':
        pieces = report['nest']['per_sheet']
    # Arcs tessellated to 2e-4, well inside the check's 1e-3 tolerance.
    check = subprocess.run([sys.executable, os.path.join(HERE, 'nesting_check.py'), dxf, cl,
                            str(margin), '2e-4'], capture_output=True, text=True)
    summary = json.loads(check.stdout) if check.stdout.strip() else {}
    if check.returncode != 0:
        return f'{name}: {check.stdout.strip()} {check.stderr.strip()}'
    if summary.get('pieces') != pieces:
        return f'{name}: the drawing holds {summary.get("pieces")} pieces, the counts say {pieces}'
    if pieces == 0:
        return f'{name}: nothing nested'
    if pieces < AT_LEAST.get(name, 0):
        return f'{name}: {pieces} pieces, at least {AT_LEAST[name]} fit'
    grids = [l['count'] for l in report.get('layouts', []) if l['name'].startswith('grid')]
    if 'nest' in report and max(grids, default=0) > report['nest']['per_sheet'] and \
            report['nest']['strategy'] == 'best':
        return f'{name}: the best layout holds {pieces}, a grid {max(grids)}'
    print(f'ok {name}: {pieces} pieces, closest {summary["min_gap"]}', flush=True)
    return None


def main():
    cli, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    failures = [f for f in (run_case(cli, work, i, c) for i, c in enumerate(CASES)) if f]
    for f in failures:
        print('FAIL', f)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
