#!/usr/bin/env python3
"""Every output of flarepat-cli for a table of jobs, kept byte for byte.

Each job of jobs.tsv is run four times in a fresh folder, with the pattern and the sheet saved
as DXF (with the job sheet and the paper template as PDF), IGES (with --json), CDL and SVG.
Kept per job in tests/fixtures/golden/<job>/: each run's stdout, stderr (when not empty) and
exit status, every file the runs wrote, and each PDF as pdftotext -layout text plus one
pdftocairo -svg drawing per page (the PDF itself is not kept: it carries its creation time).

What would vary between runs is pinned, not edited out: the date printed on the job sheet
comes from a fixed clock (faketime), the locale and time zone are fixed, and every file name
given to the program is relative to the job's folder. The folder's own path is still replaced
by <job> in what is kept, should an output ever name it.

    record.py --cli BUILD/cli/flarepat-cli            compare with the kept files (the test)
    record.py --cli BUILD/cli/flarepat-cli --bless    re-record them all
    record.py --cli BUILD/cli/flarepat-cli --out DIR  record into DIR, e.g. to diff two runs

Build flarepat-cli first (cmake --build BUILD --target flarepat-cli); faketime and
poppler-utils come from scripts/setup. Re-record (--bless) only after a deliberate change of
output, and read the git diff of tests/fixtures/golden before committing it: a difference
nobody meant is the fault this table is there to catch.
"""

import argparse
import concurrent.futures
import difflib
import os
import pathlib
import shlex
import shutil
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
TABLE = HERE / "jobs.tsv"
INPUTS = [HERE / "job.cone"]
GOLDEN = HERE.parent / "fixtures" / "golden"

# The clock the runs see: only the job sheet's date shows it.
FAKE_CLOCK = "@2026-03-14 09:26:53"
# Bounds on what a run may take or make; a job beyond them is refused by name.
RUN_SECONDS = 300
MAX_PDF_PAGES = 60
MAX_JOBS = 200

# The runs of every job: a name and the options added to the job's own.
RUNS = [
    ("main", ["--save-pattern", "pattern.dxf", "--save-sheet", "sheet.dxf",
              "--print", "jobsheet.pdf", "--template", "template.pdf"]),
    ("json", ["--json", "--save-pattern", "pattern.igs", "--save-sheet", "sheet.igs"]),
    ("cdl", ["--save-pattern", "pattern.cdl", "--save-sheet", "sheet.cdl"]),
    ("svg", ["--save-pattern", "pattern.svg", "--save-sheet", "sheet.svg"]),
]


class Refusal(Exception):
    pass


def read_table():
    jobs = []
    for number, line in enumerate(TABLE.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        name, sep, args = line.partition("\t")
        if not sep or not name or "/" in name or name.startswith("."):
            raise Refusal(f"{TABLE.name}:{number}: expected NAME<TAB>ARGUMENTS")
        if any(name == j[0] for j in jobs):
            raise Refusal(f"{TABLE.name}:{number}: job {name} appears twice")
        jobs.append((name, shlex.split(args)))
    if len(jobs) > MAX_JOBS:
        raise Refusal(f"{TABLE.name}: {len(jobs)} jobs, more than the {MAX_JOBS} allowed")
    return jobs


def environment():
    env = dict(os.environ)
    for name in ("LANGUAGE", "LC_TIME", "LC_NUMERIC", "LC_MESSAGES"):
        env.pop(name, None)
    env.update(LC_ALL="C.UTF-8", LANG="C.UTF-8", TZ="UTC", QT_QPA_PLATFORM="offscreen",
               FAKETIME_DONT_FAKE_MONOTONIC="1")
    # faketime is preloaded ahead of the sanitizer runtime of a sanitized build.
    asan = env.get("ASAN_OPTIONS", "")
    env["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "verify_asan_link_order=0"
    return env


def run(command, cwd, env, what):
    try:
        return subprocess.run(command, cwd=cwd, env=env, capture_output=True,
                              timeout=RUN_SECONDS)
    except subprocess.TimeoutExpired:
        raise Refusal(f"{what}: still running after {RUN_SECONDS} s")


def pdf_outputs(pdf, stem, env, what):
    """The PDF as text and as one SVG drawing per page."""
    info = run(["pdfinfo", pdf.name], pdf.parent, env, what)
    pages = [l.split()[1] for l in info.stdout.decode("latin-1").splitlines()
             if l.startswith("Pages:")]
    if info.returncode != 0 or not pages:
        raise Refusal(f"{what}: pdfinfo cannot read {pdf.name}")
    count = int(pages[0])
    if count > MAX_PDF_PAGES:
        raise Refusal(f"{what}: {pdf.name} has {count} pages, more than {MAX_PDF_PAGES}")
    text = run(["pdftotext", "-layout", pdf.name, "-"], pdf.parent, env, what)
    if text.returncode != 0:
        raise Refusal(f"{what}: pdftotext failed on {pdf.name}")
    out = {f"{stem}.txt": text.stdout}
    for page in range(1, count + 1):
        svg = pdf.parent / f".{stem}-{page}.svg"
        drawn = run(["pdftocairo", "-svg", "-f", str(page), "-l", str(page), pdf.name, svg.name],
                    pdf.parent, env, what)
        if drawn.returncode != 0:
            raise Refusal(f"{what}: pdftocairo failed on page {page} of {pdf.name}")
        out[f"{stem}-page{page}.svg"] = svg.read_bytes()
        svg.unlink()
    return out


def record_job(cli, name, args, into):
    """Runs one job and writes what it made into into/name/."""
    env = environment()
    kept = {}
    statuses = []
    with tempfile.TemporaryDirectory(prefix=f"golden-{name}-") as work_name:
        for run_name, extra in RUNS:
            work = pathlib.Path(work_name) / run_name
            work.mkdir()
            for source in INPUTS:
                shutil.copyfile(source, work / source.name)
            what = f"job {name}, run {run_name}"
            done = run(["faketime", "-f", FAKE_CLOCK, cli, "calc", *args, *extra], work, env,
                       what)
            statuses.append(f"{run_name} {done.returncode}\n")
            made = {f"{run_name}-stdout.txt": done.stdout, f"{run_name}-stderr.txt": done.stderr}
            for path in sorted(work.iterdir()):
                if any(path.name == source.name for source in INPUTS):
                    continue
                if path.suffix == ".pdf":
                    made.update(pdf_outputs(path, path.stem, env, what))
                else:
                    made[path.name] = path.read_bytes()
            for file, data in made.items():
                data = data.replace(str(work).encode(), b"<job>")
                if not data and file.endswith(("-stdout.txt", "-stderr.txt")):
                    continue
                # A file every run writes alike (a saved job) is kept once.
                if file in kept and kept[file] != data:
                    file = f"{run_name}-{file}"
                kept[file] = data
        kept["exit.txt"] = "".join(statuses).encode()
    folder = into / name
    folder.mkdir(parents=True)
    for file, data in kept.items():
        (folder / file).write_bytes(data)


def record_all(cli, into, jobs, workers):
    into.mkdir(parents=True, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        futures = [pool.submit(record_job, cli, name, args, into) for name, args in jobs]
        for future in futures:
            future.result()


def files_under(folder):
    return sorted(str(p.relative_to(folder)) for p in folder.rglob("*") if p.is_file())


def display_lines(data, longest=300):
    """Lines for a readable diff; a long line (the JSON report) is split after its commas."""
    lines = []
    for line in data.decode("latin-1").splitlines(keepends=True):
        if len(line) > longest:
            lines.extend(l + "\n" for l in line.rstrip("\r\n").split(","))
        else:
            lines.append(line)
    return lines


def compare(kept, made, cli, show=5, diff_lines=40):
    """Prints the first differences; returns the number of differing files."""
    kept_files, made_files = files_under(kept), files_under(made)
    differing = []
    for file in sorted(set(kept_files) | set(made_files)):
        old, new = kept / file, made / file
        if not old.exists():
            differing.append((file, "made now but not kept"))
        elif not new.exists():
            differing.append((file, "kept but not made now"))
        elif old.read_bytes() != new.read_bytes():
            differing.append((file, "differs"))
    for file, why in differing[:show]:
        job, _, name = file.partition("/")
        print(f"job {job}, file {name}: {why}")
        if why == "differs":
            old = display_lines((kept / file).read_bytes())
            new = display_lines((made / file).read_bytes())
            diff = list(difflib.unified_diff(old, new, f"kept/{file}", f"now/{file}", n=2))
            for line in diff[:diff_lines]:
                sys.stdout.write(line if line.endswith("\n") else line + "\n")
            if len(diff) > diff_lines:
                print(f"... ({len(diff) - diff_lines} more diff lines)")
    if differing:
        jobs = sorted({f.partition("/")[0] for f, _ in differing})
        print(f"\n{len(differing)} of {len(set(kept_files) | set(made_files))} files differ, "
              f"in {len(jobs)} jobs: {', '.join(jobs)}")
        print("If the change of output is deliberate, re-record and review the diff:\n"
              f"  python3 {pathlib.Path(__file__).resolve()} --cli {cli} --bless\n"
              f"  git diff --stat -- {GOLDEN}")
    return len(differing)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--cli", required=True, help="the built flarepat-cli")
    what = parser.add_mutually_exclusive_group()
    what.add_argument("--bless", action="store_true", help="re-record the kept files")
    what.add_argument("--out", help="record into this folder (must not exist)")
    parser.add_argument("--workers", type=int, default=2, help="jobs run at once (default 2)")
    opts = parser.parse_args()
    cli = str(pathlib.Path(opts.cli).resolve())
    workers = min(max(opts.workers, 1), 16)
    try:
        for tool in ("faketime", "pdfinfo", "pdftotext", "pdftocairo"):
            if not shutil.which(tool):
                raise Refusal(f"{tool} is missing: run scripts/setup")
        jobs = read_table()
        if opts.out:
            out = pathlib.Path(opts.out)
            if out.exists():
                raise Refusal(f"{out} exists already")
            record_all(cli, out, jobs, workers)
            print(f"recorded {len(jobs)} jobs into {out}")
            return 0
        with tempfile.TemporaryDirectory(prefix="golden-") as scratch:
            made = pathlib.Path(scratch) / "golden"
            record_all(cli, made, jobs, workers)
            if opts.bless:
                if GOLDEN.exists():
                    shutil.rmtree(GOLDEN)
                shutil.copytree(made, GOLDEN)
                print(f"re-recorded {len(jobs)} jobs into {GOLDEN}; review: "
                      f"git diff --stat -- {GOLDEN}")
                return 0
            if not GOLDEN.is_dir():
                print(f"no kept outputs in {GOLDEN}; record them with --bless")
                return 1
            if compare(GOLDEN, made, cli):
                return 1
            print(f"all {len(files_under(made))} files of {len(jobs)} jobs are as kept")
            return 0
    except Refusal as refusal:
        print(f"record.py: {refusal}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
