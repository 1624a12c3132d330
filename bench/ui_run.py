#!/usr/bin/env python3
"""Runs pelko_ui_bench's cases into one JSON report, each memory case in a process of its own.

A case named *_MemoryPerRow measures the resident memory its rows add to the process. After other
cases, the process keeps pages of freed memory resident that malloc_trim does not give back (the
unused top of a worker thread's arena, free room on a page still partly in use), and the case's
own rows fill them without raising the figure: the own-network case read 1,737 bytes per row after
the others and 1,918 alone, with the same malloc blocks held. So every other case runs in
one process, and each memory case alone in a new one; their reports are joined in the order the
cases are listed.

    ui_run.py BENCH --out REPORT.json [--filter REGEX] [--repetitions N]

The bench's own output is passed through. Exit 1 when any of its processes fails.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

MEMORY_CASE = "_MemoryPerRow/"


def exact(names):
    """A --benchmark_filter that takes exactly these cases (their names hold no regex character
    other than '/' and ':')."""
    return "^(" + "|".join(names) + ")$"


def place(listed, run_name):
    """Where a report's entry stands in the listing: its run name is the listed name, or that
    name followed by what the run adds ("/iterations:1"); the longest such name where one listed
    name begins another."""
    found = [(len(name), k) for k, name in enumerate(listed)
             if run_name == name or run_name.startswith(name + "/")]
    return max(found)[1] if found else len(listed)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bench")
    parser.add_argument("--out", required=True)
    parser.add_argument("--filter", default=".")
    parser.add_argument("--repetitions", type=int, default=1)
    args = parser.parse_args()

    listed = subprocess.run([args.bench, "--benchmark_list_tests", f"--benchmark_filter={args.filter}"],
                            check=True, stdout=subprocess.PIPE, text=True).stdout.split()
    if not listed:
        print(f"ui_run.py: no case matches {args.filter!r}", file=sys.stderr)
        return 1
    others = [name for name in listed if MEMORY_CASE not in name]
    groups = ([others] if others else []) + [[name] for name in listed if MEMORY_CASE in name]

    status = 0
    report = None
    with tempfile.TemporaryDirectory() as work:
        for k, names in enumerate(groups):
            out = os.path.join(work, f"part-{k}.json")
            run = subprocess.run([args.bench, f"--benchmark_filter={exact(names)}",
                                  f"--benchmark_repetitions={args.repetitions}",
                                  f"--benchmark_out={out}", "--benchmark_out_format=json"])
            if run.returncode != 0:
                status = 1
            if not os.path.exists(out):
                continue
            with open(out) as f:
                part = json.load(f)
            if report is None:
                report = part
            else:
                report["benchmarks"].extend(part["benchmarks"])
    if report is None:
        print("ui_run.py: the bench wrote no report", file=sys.stderr)
        return 1
    report["benchmarks"].sort(key=lambda b: place(listed, b.get("run_name", b["name"])))
    with open(args.out, "w") as f:
        json.dump(report, f, indent=2)
    return status


if __name__ == "__main__":
    sys.exit(main())
