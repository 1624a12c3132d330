#!/usr/bin/env python3
"""Puts several runs of scripts/bench together: each figure as the median of the runs and the range
they spanned, as Markdown tables (the README's), and what differed between the runs.

    summarize.py [--check] RUN_DIR [RUN_DIR ...]

Each RUN_DIR holds one run's results as scripts/bench keeps them (PELKO_BENCH_RESULTS): load.txt
(/proc/loadavg as the run began), rows.json from botocore_compare.py, pelko.json from pelko_bench,
startup.txt from pelko_startup_bench and ui.json from pelko_ui_bench. A run that lacks a file adds
nothing to that file's figures.

A parse row's figures of one run are already medians, of its rounds' own ratios
(botocore_compare.py); here each is the median of the runs' figures, with their range. Each parse
row and the first window are given with their targets and the runs that missed them (a median
within a target can hide a run far outside it); --check exits 1 when any run of any row missed one.
The runs are listed last with the one-minute load average each began at.
"""

import json
import os
import re
import statistics
import sys

UNITS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
FIRST_KEYSTROKE = " (first keystroke)"
STARTUP = re.compile(r"first window, median of (\d+) starts: (\S+) ([\d.]+) ms, (\S+) ([\d.]+) ms: ([\d.]+)x"
                     r"(?:  (ok|MISSED) \(target ([\d.]+)x\))?")


def load(path):
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def spread(values, digits, unit=""):
    """'82× (70–99×)': the median, then the lowest and the highest (one value: just it)."""
    fmt = f"{{:.{digits}f}}"
    median = fmt.format(statistics.median(values)) + unit
    if len(values) == 1:
        return median
    return f"{median} ({fmt.format(min(values))}–{fmt.format(max(values))}{unit})"


def ui_cases(report):
    """name -> (figure, kind) of one pelko_ui_bench report: bytes per row, or the slowest step in ms,
    and for a case that times its first keystroke apart (`first_step_ms`) that step as
    "NAME (first keystroke)"; a case that did not run is (its reason, "error")."""
    benchmarks = report.get("benchmarks", [])
    medians = {b["run_name"]: b for b in benchmarks
               if b.get("run_type") == "aggregate" and b.get("aggregate_name") == "median"}
    cases = {}
    for b in benchmarks:
        name = b.get("run_name", b["name"])
        if name in cases:
            continue
        entry = medians.get(name, b)
        if b.get("error_occurred"):
            cases[name] = (b.get("error_message", "no reason given"), "error")
        elif "bytes_per_row" in entry:
            cases[name] = (float(entry["bytes_per_row"]), "bytes")
        elif "max_step_ms" in entry:
            cases[name] = (float(entry["max_step_ms"]), "ms")
        else:
            cases[name] = (float(entry["real_time"]) * UNITS[entry.get("time_unit", "ns")], "ms")
        if "first_step_ms" in entry and not b.get("error_occurred"):
            cases[name + FIRST_KEYSTROKE] = (float(entry["first_step_ms"]), "ms")
    return cases


def targets_text(row):
    """'>= 20×, <= 1.3× bare' as botocore_compare.py held the row; empty for rows of older runs."""
    parts = []
    if row.get("speed_target") is not None:
        parts.append(f"≥ {row['speed_target']:.0f}×")
    if row.get("bare_target") is not None:
        parts.append(f"≤ {row['bare_target']}× bare")
    return ", ".join(parts)


def misses_text(r):
    """Which runs of a row missed a target, with their figures: 'run-2: 9.3×, 3.10× bare (under 20x botocore)'."""
    missed = []
    for x in r:
        if x.get("missed"):
            missed.append(f"{x['run']}: {x['speed']:.1f}×, {x['over_bare']:.2f}× bare ({', '.join(x['missed'])})")
    return "; ".join(missed)


def began(run_dir):
    """(the one-minute load average, the five- and fifteen-minute ones, the time) a run began at:
    load.txt as scripts/bench keeps it, else what pelko_bench's report says of its own start; None
    for what neither says."""
    try:
        with open(os.path.join(run_dir, "load.txt")) as f:
            words = f.read().split()
        return float(words[0]), (float(words[1]), float(words[2])), words[5] if len(words) > 5 else None
    except (OSError, IndexError, ValueError):
        pass
    context = (load(os.path.join(run_dir, "pelko.json")) or {}).get("context", {})
    load_avg = context.get("load_avg") or [None, None, None]
    later = tuple(load_avg[1:3]) if load_avg[0] is not None else None
    return load_avg[0], later, context.get("date")


def first_window(run_dir):
    """(the ratio, the app's ms, the bare window's ms, starts, the target or None) of a run's
    startup.txt; None without one."""
    try:
        with open(os.path.join(run_dir, "startup.txt")) as f:
            m = STARTUP.search(f.read())
    except OSError:
        return None
    if not m:
        return None
    return float(m.group(6)), float(m.group(3)), float(m.group(5)), int(m.group(1)), \
        float(m.group(8)) if m.group(8) else None


def main(argv):
    check = "--check" in argv
    runs = [d for d in argv if os.path.isdir(d)]
    if not runs:
        print(__doc__, file=sys.stderr)
        return 2

    # The parse rows, in the order of the first run that has them.
    order, rows, versions = [], {}, set()
    for d in runs:
        data = load(os.path.join(d, "rows.json"))
        if not data:
            continue
        versions.add(f"botocore {data.get('botocore')} on Python {data.get('python')}")
        for row in data["rows"]:
            if row["label"] not in rows:
                order.append(row["label"])
                rows[row["label"]] = []
            rows[row["label"]].append(dict(row, run=os.path.basename(d)))

    print(f"{len(runs)} runs of scripts/bench; each figure is the median of the runs, the range in brackets "
          f"(a parse row's figure of one run is the median of its rounds' own ratios).")
    print()
    print("| | Pelko against botocore's parser | parse and map against a bare parse | Pelko's time | botocore's time "
          "| target | runs that missed it |")
    print("|---|---|---|---|---|---|---|")
    missed_rows = []
    for label in order:
        r = rows[label]
        misses = misses_text(r)
        if misses:
            missed_rows.append(f"{label}: {misses}")
        print(f"| {label} | {spread([x['speed'] for x in r], 0, '×')} faster | "
              f"{spread([x['over_bare'] for x in r], 2, '×')} {r[0]['library']} | "
              f"{spread([x['pelko_ms'] for x in r], 2, ' ms')} | {spread([x['botocore_ms'] for x in r], 1, ' ms')} | "
              f"{targets_text(r[0])} | {misses or 'none'} |")

    starts = [(os.path.basename(d), w) for d in runs if (w := first_window(d))]
    if starts:
        ratios = [w[0] for _, w in starts]
        targets = sorted({w[4] for _, w in starts if w[4] is not None})
        target = f"≤ {'/'.join(f'{t:g}' for t in targets)}× the bare window" if targets else ""
        missed = [f"{run}: {w[0]:.2f}×" for run, w in starts if w[4] is not None and w[0] > w[4]]
        if missed:
            missed_rows.append(f"first window: {'; '.join(missed)}")
        print(f"| first window, against a bare Qt main window (median of {starts[0][1][3]} starts under Xvfb, no profiles) | "
              f"{spread(ratios, 2, '×')} the time ({spread([w[1] for _, w in starts], 1, ' ms')} against "
              f"{spread([w[2] for _, w in starts], 1, ' ms')}) | | | | {target} | "
              f"{'; '.join(missed) or ('none' if targets else '')} |")

    # Each ui case's figures over the runs it ran in, and the runs it did not run in, with why.
    ui_order, ui, ui_missing = [], {}, {}
    for d in runs:
        report = load(os.path.join(d, "ui.json"))
        if not report:
            continue
        for name, (figure, kind) in ui_cases(report).items():
            if name not in ui:
                ui_order.append(name)
                ui[name] = (None, [])
            if kind == "error":
                ui_missing.setdefault(name, []).append(f"{os.path.basename(d)}: {figure}")
            else:
                ui[name] = (kind, ui[name][1] + [figure])
    if ui_order:
        print()
        print("| ui case | slowest step on the UI thread, or memory per row |")
        print("|---|---|")
        for name in ui_order:
            kind, values = ui[name]
            figure = ""
            if values:
                figure = spread(values, 0, " bytes") if kind == "bytes" else spread(values, 1, " ms")
            if name in ui_missing:
                figure = (figure + "; " if figure else "") + "did not run in " + "; ".join(ui_missing[name])
            base, first, _ = name.partition(FIRST_KEYSTROKE)
            print(f"| `{base}`{', first keystroke' if first else ''} | {figure} |")

    # What the runs differed in: when they ran, how loaded the machine was as each began, and the
    # botocore each compared with.
    print()
    print("The runs:")
    loads = []
    for d in runs:
        one, later, when = began(d)
        loads.append(f"{one:.2f}" if one is not None else "unknown")
        shown = (f"a one-minute load average of {one:.2f}" + (f" (5 and 15 minutes: {later[0]:.2f}, {later[1]:.2f})"
                                                              if later else "")) if one is not None else "an unknown load"
        print(f"- {os.path.basename(d)}: began {when or 'at an unknown time'} at {shown}")
    for v in sorted(versions):
        print(f"- compared with {v}")
    print(f"- the one-minute load average as each run began: {', '.join(loads)}")
    if missed_rows:
        print()
        print(f"{len(missed_rows)} row(s) missed a target in some run:")
        for miss in missed_rows:
            print(f"- {miss}")
        return 1 if check else 0
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
