#!/usr/bin/env python3
"""The source folders form layers: a folder includes only from the folders below it, and no
file pair (a .cpp and its .h count as one) includes one that includes it back, directly or
round a longer circle. Prints every offence and exits 1 when there is one."""
import os
import re
import sys

# What each folder may include directly; what those may include is allowed too.
USES = {
    "parser": [],
    "model": [],
    "geometry": ["model", "parser"],
    "formats": ["geometry"],
    "view": ["formats"],
    "printer": ["view"],
    "shapes": ["geometry"],
    "nesting": ["shapes"],
    "job": ["nesting", "formats"],
    "outputs": ["job", "view"],
    "window": ["outputs", "printer"],
    "cli": ["outputs", "printer"],
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def allowed(folder):
    seen, todo = set(), list(USES[folder])
    while todo:
        f = todo.pop()
        if f not in seen:
            seen.add(f)
            todo += USES[f]
    return seen | {folder}


def main(root):
    where = {}  # header name -> folder
    units = {}  # (folder, stem) -> [files]
    for folder in USES:
        d = os.path.join(root, folder)
        if not os.path.isdir(d):
            continue
        for name in sorted(os.listdir(d)):
            stem, ext = os.path.splitext(name)
            if ext not in (".h", ".cpp"):
                continue
            if ext == ".h":
                if name in where:
                    print(f"{folder}/{name}: the same name as {where[name]}/{name}")
                where[name] = folder
            units.setdefault((folder, stem), []).append(os.path.join(d, name))
    faults = 0
    edges = {u: set() for u in units}
    for (folder, stem), files in units.items():
        ok = allowed(folder)
        for path in files:
            text = open(path, encoding="utf-8").read()
            for header in INCLUDE.findall(text):
                other = where.get(os.path.basename(header))
                if other is None:
                    continue  # a generated or external header
                if other not in ok:
                    print(f"{os.path.relpath(path, root)} includes {other}/{header}: "
                          f"{folder}/ may use only {', '.join(sorted(ok - {folder}))}")
                    faults += 1
                target = (other, os.path.splitext(os.path.basename(header))[0])
                if target != (folder, stem):
                    edges[(folder, stem)].add(target)
    # Circles: strongly connected components of more than one unit (Tarjan).
    index, low, on, stack, order = {}, {}, set(), [], [0]
    circles = []

    def visit(u):
        index[u] = low[u] = order[0]
        order[0] += 1
        stack.append(u)
        on.add(u)
        for v in edges[u]:
            if v not in index:
                visit(v)
                low[u] = min(low[u], low[v])
            elif v in on:
                low[u] = min(low[u], index[v])
        if low[u] == index[u]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == u:
                    break
            if len(comp) > 1:
                circles.append(sorted(comp))

    sys.setrecursionlimit(10000)
    for u in sorted(edges):
        if u not in index:
            visit(u)
    for comp in circles:
        print("include circle: " + " <-> ".join(f"{f}/{s}" for f, s in comp))
        faults += 1
    print(f"{len(units)} file pairs in {len([f for f in USES if os.path.isdir(os.path.join(root, f))])} "
          f"folders; {faults} offences")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
