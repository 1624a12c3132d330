#!/usr/bin/env python3
"""Puts several runs of scripts/bench together: each figure as the median of the runs and the range
they spanned, as Markdown tables (the README's), and what differed between the runs.

    summarize.py [--check] RUN_DIR [RUN_DIR ...]

Each RUN_DIR holds one run's results as scripts/bench keeps them (PELKO_BENCH_RESULTS): rows.json
from botocore_compare.py, pelko.json from pelko_bench, startup.txt from pelko_startup_bench and
ui.json from pelko_ui_bench. A run that lacks a file adds nothing to that file's figures.

Each parse row is given with its targets and the runs that missed them (a median within a target
can hide a run far outside it); --check exits 1 when any run of any row missed one.
"""

import json
import os
import re
import statistics
import sys

UNITS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
FIRST_KEYSTROKE = " (first keystroke)"
STARTUP = re.compile(r"first window, median of (\d+) starts: (\S+) ([\d.]+) ms, (\S+) ([\d.]+) ms: ([\d.]+)x")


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

    print(f"{len(runs)} runs of scripts/bench; each figure is the median of the runs, the range in brackets.")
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

    starts = []
    for d in runs:
        try:
            with open(os.path.join(d, "startup.txt")) as f:
                m = STARTUP.search(f.read())
        except OSError:
            m = None
        if m:
            starts.append((float(m.group(3)), float(m.group(5)), float(m.group(6)), int(m.group(1))))
    if starts:
        print(f"| first window, against a bare Qt main window (median of {starts[0][3]} starts under Xvfb, no profiles) | "
              f"{spread([s[2] for s in starts], 2, '×')} the time ({spread([s[0] for s in starts], 1, ' ms')} against "
              f"{spread([s[1] for s in starts], 1, ' ms')}) | | | |")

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
    for d in runs:
        context = (load(os.path.join(d, "pelko.json")) or {}).get("context", {})
        load_avg = context.get("load_avg")
        shown = ", ".join(f"{x:.2f}" for x in load_avg) if load_avg else "unknown"
        print(f"- {os.path.basename(d)}: began {context.get('date', 'at an unknown time')}, load average {shown}")
    for v in sorted(versions):
        print(f"- compared with {v}")
    if missed_rows:
        print()
        print(f"{len(missed_rows)} parse row(s) missed a target in some run:")
        for miss in missed_rows:
            print(f"- {miss}")
        return 1 if check else 0
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
