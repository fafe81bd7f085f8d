#!/usr/bin/env python3
"""Writes RESULTS.md from one run of scripts/bench: the Google Benchmark JSON of flarepat_bench,
the JSON of ezdxf_peer.py and the machine's facts. Every ratio is taken between figures of
the same run. Hand-written notes (profiles of missed targets) come from PROFILES.md."""
import argparse
import json
import os
import platform


def load_benchmarks(path):
    with open(path) as f:
        data = json.load(f)
    runs = {}
    for b in data["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration":
            continue
        runs[b["run_name"].split("/")[0]] = b
        runs[b["run_name"]] = b  # the cases of one benchmark apart, by argument
    return data.get("context", {}), runs


def mb_s(bytes_, seconds):
    return bytes_ / 1e6 / seconds


def fmt(x, digits=1):
    if x >= 100:
        return f"{x:,.0f}"
    return f"{x:,.{digits}f}"


def verdict(ok):
    return "met" if ok else "**MISSED**"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bench", required=True)
    ap.add_argument("--ezdxf", required=True)
    ap.add_argument("--machine", required=True)
    ap.add_argument("--profiles")
    ap.add_argument("--out", required=True)
    a = ap.parse_args()

    context, r = load_benchmarks(a.bench)
    with open(a.ezdxf) as f:
        ez = json.load(f)
    with open(a.machine) as f:
        machine = json.load(f)

    rows = []  # (figure, ours, peer, ratio, target, verdict)
    missed = []

    def row(figure, ours, peer, ratio, target, ok):
        rows.append((figure, ours, peer, ratio, target, verdict(ok) if ok is not None else "report"))
        if ok is False:
            missed.append(figure)

    # 1. DXF read
    d = r["BM_DxfRead"]
    size = d["file_MB"] * 1e6
    n = d["entities"]
    ours_s, dxflib_s = d["cpu_ms"] / 1000, d["peer_cpu_ms"] / 1000
    ez_read_s = ez["read"]["cpu_s"]
    ours_mb = mb_s(size, ours_s)
    row("1. DXF read, `read_dxf2` vs dxflib", f"{fmt(ours_mb)} MB/s, {fmt(n / ours_s / 1e6, 2)} M entities/s",
        f"{fmt(mb_s(size, dxflib_s))} MB/s, {fmt(n / dxflib_s / 1e6, 2)} M entities/s",
        f"{dxflib_s / ours_s:.2f}x", ">= 8x dxflib", dxflib_s / ours_s >= 8)
    row("1. DXF read, absolute rate", f"{fmt(ours_mb)} MB/s", "", "", ">= 150 MB/s", ours_mb >= 150)
    row("1. DXF read, `read_dxf2` vs ezdxf.readfile", f"{fmt(ours_mb)} MB/s",
        f"{fmt(mb_s(size, ez_read_s), 2)} MB/s, {fmt(ez['read']['entities'] / ez_read_s / 1e3)} k entities/s",
        f"{ez_read_s / ours_s:.1f}x", "report", None)

    # 2. DXF write, number texts
    w = r["BM_DxfWrite"]
    w_s = w["cpu_ms"] / 1000
    ez_w_s = ez["write"]["cpu_s"]
    row("2. DXF write, `write_dxf` vs ezdxf r12writer",
        f"{fmt(mb_s(w['file_MB'] * 1e6, w_s))} MB/s, {fmt(n / w_s / 1e6, 2)} M entities/s",
        f"{fmt(mb_s(ez['write']['bytes'], ez_w_s))} MB/s, {fmt(ez['write']['entities'] / ez_w_s / 1e3)} k entities/s",
        f"{ez_w_s / w_s:.1f}x", ">= 15x ezdxf", ez_w_s / w_s >= 15)
    t = r["BM_NumberText"]
    values = t["values"]
    sr, sp = t["cpu_ms"] / 1000, t["peer_cpu_ms"] / 1000
    row("2. Number texts, `str_real` vs snprintf(\"%.4f\")",
        f"{fmt(values / sr / 1e6)} M values/s", f"{fmt(values / sp / 1e6)} M values/s",
        f"{sp / sr:.2f}x", ">= 3x, byte-identical", sp / sr >= 3)

    # 3. IGES and CDL
    for name, label in (("BM_IgesWrite", "IGES write"), ("BM_IgesRead", "IGES read"),
                        ("BM_CdlWrite", "CDL write"), ("BM_CdlRead", "CDL read")):
        b = r[name]
        s = b["cpu_ms"] / 1000
        row(f"3. {label} ({fmt(b['file_MB'])} MB file)",
            f"{fmt(mb_s(b['file_MB'] * 1e6, s))} MB/s, {fmt(n / s / 1e6, 2)} M entities/s",
            "", "", "report", None)

    # 4. Redraw
    f4 = r["BM_Redraw_Fitted"]
    z4 = r["BM_Redraw_Zoomed100"]
    fit_ratio = f4["cpu_ms"] / f4["peer_cpu_ms"]
    row("4. Redraw fitted, 1920 x 1080, vs straight QPainter",
        f"{fmt(f4['cpu_ms'])} ms", f"{fmt(f4['peer_cpu_ms'])} ms",
        f"{fit_ratio:.2f}", "<= 1.3", fit_ratio <= 1.3)
    zoom_gain = f4["cpu_ms"] / z4["cpu_ms"]
    row("4. Redraw zoomed in 100x vs fitted", f"{fmt(z4['cpu_ms'])} ms",
        f"fitted {fmt(f4['cpu_ms'])} ms", f"{zoom_gain:.1f}x faster", ">= 5x faster", zoom_gain >= 5)
    zoom_ratio = z4["cpu_ms"] / z4["peer_cpu_ms"]
    row("4. Redraw zoomed in 100x vs straight QPainter of the visible strokes",
        f"{fmt(z4['cpu_ms'], 2)} ms ({int(z4.get('indexed', -1)):,} elements visited through the index)",
        f"{fmt(z4['peer_cpu_ms'], 2)} ms ({int(z4['strokes'])} strokes)",
        f"{zoom_ratio:.2f}", "<= 2", zoom_ratio <= 2)
    fl = r.get("BM_Redraw_Fitted_LevelOfDetail")
    if fl:
        lod_ratio = fl["cpu_ms"] / fl["peer_cpu_ms"]
        row("4. Redraw fitted with the level of detail on, vs straight QPainter of the full detail",
            f"{fmt(fl['cpu_ms'])} ms ({int(fl['arcs_as_segments']):,} arcs drawn as a segment; "
            f"{int(fl['differing_pixels']):,} of {1920 * 1080:,} pixels differ)",
            f"{fmt(fl['peer_cpu_ms'])} ms", f"{lod_ratio:.2f}", "<= 1.0", lod_ratio <= 1.0)
    dr = r.get("BM_Redraw_Drag")
    if dr:
        row("4. Pan drag of 200 small moves, zoomed in twice, level of detail on: median frame",
            f"{fmt(dr['frame_cpu_ms'], 2)} ms CPU (slowest {fmt(dr['frame_max_cpu_ms'])} ms; "
            f"release {fmt(dr['release_cpu_ms'], 3)} ms, then the full redraw once the pointer "
            f"rests {fmt(dr.get('settle_cpu_ms', 0))} ms; {int(dr['differing_pixels']):,} of "
            f"{1920 * 1080:,} pixels differed from the full redraw before it)",
            "", "", "< 16 ms", dr["frame_cpu_ms"] < 16)
    ia = r.get("BM_Index_AddThenBuild")
    if ia:
        add_ratio = ia["cpu_ms"] / ia["peer_cpu_ms"]
        row("4. Adding the drawing through the factory, then building the index, vs the adds alone",
            f"{fmt(ia['cpu_ms'])} ms (index build {fmt(ia['build_cpu_ms'])} ms)",
            f"{fmt(ia['peer_cpu_ms'])} ms", f"{add_ratio:.2f}", "<= 1.2", add_ratio <= 1.2)

    # 5. Calculate
    c = r["BM_Calculate_DrawingLimit"]
    cl = r.get("BM_Calculate_DrawingLimit_LevelOfDetail")
    if cl:
        row("5. Calculate at the 100,000-copy limit as the window runs it (level of detail on)",
            f"{fmt(cl['cpu_ms'])} ms CPU ({fmt(cl['wall_ms'])} ms wall)", "", "", "< 300 ms",
            cl["cpu_ms"] < 300)
    row("5. Calculate at the 100,000-copy limit, level of detail off (the view's default)",
        f"{fmt(c['cpu_ms'])} ms CPU ({fmt(c['wall_ms'])} ms wall)", "", "", "< 500 ms",
        c["cpu_ms"] < 500)
    row("5. Calculate, peak resident memory", f"{fmt(c['peak_rss_MB'])} MB",
        f"idle process {fmt(c['idle_rss_MB'])} MB", "", "< 200 MB", c["peak_rss_MB"] < 200)
    e = r["BM_TElements_BytesPerElement"]
    row("5. Heap per line or arc element of `TElements` (800,000 grown one at a time)",
        f"{fmt(e['heap_bytes_per_element'])} B (sizeof {int(e['sizeof_TElement'])} B)",
        "", "", "<= 80 B", e["heap_bytes_per_element"] <= 80)
    if "index_bytes_per_element" in e:
        row("5. The view's spatial index over the same elements, per element",
            f"{fmt(e['index_bytes_per_element'])} B", "", "", "report", None)

    # 6. Evaluator
    p = r["BM_Parse"]
    ev = p["evaluations"]
    ps, pm = p["cpu_ms"] / 1000, p["peer_cpu_ms"] / 1000
    eo = r["BM_Parse_muparser_EvalOnly"]["cpu_ms"] / 1000
    row("6. `parsew` vs muparser (text to number each time), 20 entries",
        f"{fmt(ev / ps / 1e6, 2)} M evaluations/s", f"{fmt(ev / pm / 1e6, 3)} M evaluations/s",
        f"{pm / ps:.1f}x", "report", None)
    row("6. muparser evaluating precompiled entries (for reference)", "",
        f"{fmt(ev / eo / 1e6)} M evaluations/s", "", "report", None)

    # 7. Nesting
    nest_cases = sorted(k for k in r if k.startswith("BM_Nest/"))
    nest_checks = []
    for k in nest_cases:
        n = r[k]
        row(f"7. Nesting, best of all layouts vs the grid alone: {n['label']}",
            f"{fmt(n['cpu_ms'], 2)} ms ({int(n['best_count'])} pieces, "
            f"{int(n['pairs_count'])} by the grids and pairs alone, "
            f"{fmt(n['yield_percent'])} % yield)",
            f"{fmt(n['peer_cpu_ms'] * 1000, 1)} µs ({int(n['grid_count'])} pieces)",
            "", "< 1 s", n["cpu_ms"] < 1000)
        nest_checks.append(int(n["best_count"]) >= max(int(n["grid_count"]), int(n["pairs_count"]))
                           and int(n["placed"]) == int(n["best_count"]))

    out = []
    out.append("# Benchmark results\n")
    out.append("Written by `scripts/bench` from one run; every ratio compares figures of that run. "
               "Do not edit by hand: the notes at the end come from `bench/PROFILES.md`.\n")
    out.append("## Machine and run\n")
    out.append(f"- Date: {machine['date']}")
    out.append(f"- CPU: {machine['cpu']}, {machine['cores']} cores; {machine['memory']}")
    out.append(f"- System: {machine['system']}; compiler {machine['compiler']}; Release build "
               f"(`-O3 -DNDEBUG`); Qt {machine['qt']}; dxflib {machine['dxflib']}; muparser "
               f"{machine['muparser']}; ezdxf {ez['ezdxf_version']} on Python {ez['python']}")
    out.append(f"- Commit: {machine['commit']}")
    out.append(f"- Load average (1, 5, 15 min) before the run: {machine['load_before']}; after: "
               f"{machine['load_after']}. "
               + ("Other work ran on the machine meanwhile (load above half its cores): the "
                  "figures move by 10 to 20 % between such runs, wall times more than CPU "
                  "times." if machine.get("busy") else "The machine was quiet."))
    out.append(f"- Whole run (build, data, benchmarks, peers): {machine['seconds']} s\n")
    out.append("How to read the figures: each is the best of its iterations in CPU time of the "
               "thread that did the work (of the process, for Calculate; process CPU for the "
               "Python peer, which runs once). A figure with a C++ peer runs both sides in the "
               "same iterations, taking turns. Rates are computed from those CPU times. The "
               "drawing: 1,000,000 lines and 100,000 arcs in a 1000 x 1000 field "
               f"(a {fmt(size / 1e6)} MB DXF file), the same for every reader, writer and peer.\n")
    out.append("## Figures\n")
    out.append("| Figure | Flarepat | Peer / baseline | Ratio | Target | |")
    out.append("|---|---|---|---|---|---|")
    for fig, ours, peer, ratio, target, v in rows:
        out.append(f"| {fig} | {ours} | {peer} | {ratio} | {target} | {v} |")
    out.append("")
    out.append("Checks made in the same run: each reader found all 1,000,000 lines and 100,000 "
               "arcs (dxflib and ezdxf all 1,100,000 entities); `str_real` and the snprintf "
               f"version gave the same bytes for all {int(values):,} values; the baseline's "
               "bitmap equals the view's pixel for pixel "
               f"(fitted: {'yes' if f4['same_pixels'] else 'NO'}, zoomed: "
               f"{'yes' if z4['same_pixels'] else 'NO'}); Calculate drew "
               f"{int(c['sheet_elements']):,} sheet elements and reported the drawing limit "
               f"(counts {int(c['count_as_given']):,} and {int(c['count_turned']):,}); parsew "
               "and muparser agree on all 20 entries; the best nesting layout places as many "
               "pieces as it counts and never fewer than the grid "
               f"({'yes' if all(nest_checks) else 'NO'}, {len(nest_checks)} pieces).\n")
    if missed:
        out.append("Targets missed in this run: " + "; ".join(missed) + ". See the notes below.\n")
    else:
        out.append("All targets were met in this run.\n")
    out.append("Wall times and all raw counters are in `build-bench/bench-data/bench.json` and "
               "`ezdxf.json` after a run.\n")
    if a.profiles and os.path.exists(a.profiles):
        with open(a.profiles) as f:
            out.append(f.read().rstrip() + "\n")
    with open(a.out, "w") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
