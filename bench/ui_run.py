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

The bench's own output is passed through. When a process dies in a case (a signal, or an exit in
the middle), the runner says which case and how, puts the case in the report as one that did not
run, and runs the cases after it in a new process. A report is written whatever happened. Exit 1
when any of its processes failed.
"""
import argparse
import json
import os
import signal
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


def read_report(path):
    """(report, whole) of a JSON report the bench wrote: a process that died leaves it cut short,
    with its context and the cases reported before (the bench writes each case out as it ends);
    `whole` says whether the report was finished; (None, False) where there is no report at all."""
    try:
        with open(path) as f:
            text = f.read()
    except OSError:
        return None, False
    try:
        return json.loads(text), True
    except ValueError:
        pass
    decoder = json.JSONDecoder()
    report = {"context": {}, "benchmarks": []}
    at = text.find('"context"')
    if at >= 0:
        try:
            report["context"] = decoder.raw_decode(text, text.index("{", at))[0]
        except ValueError:
            pass
    at = text.find('"benchmarks"')
    if at < 0:
        return report, False
    at = text.find("[", at) + 1
    while at > 0:
        while at < len(text) and text[at] in " \t\r\n,":
            at += 1
        try:
            entry, at = decoder.raw_decode(text, at)
        except ValueError:
            break
        report["benchmarks"].append(entry)
    return report, False


def how_it_ended(returncode):
    """'was killed by SIGSEGV (signal 11)' or 'exited with status 3'."""
    if returncode < 0:
        try:
            name = signal.Signals(-returncode).name
        except ValueError:
            name = "a signal"
        return f"was killed by {name} (signal {-returncode})"
    return f"exited with status {returncode}"


def did_not_run(name, why):
    """A report entry for a case whose process died in it, as the bench reports a case that could
    not run."""
    return {"name": name, "run_name": name, "run_type": "iteration", "repetitions": 1,
            "repetition_index": 0, "threads": 1, "iterations": 0, "real_time": 0, "cpu_time": 0,
            "time_unit": "ms", "error_occurred": True, "error_message": why}


def run_cases(bench, names, listed, repetitions, work, k):
    """Runs `names` in one process, and again in a new one after a case its process died in.
    Returns (report entries, context, whether every process ended well, the cases a process died in)."""
    entries, context, ok, died_in = [], None, True, []
    pending = list(names)
    while pending:
        out = os.path.join(work, f"part-{k}-{len(names) - len(pending)}.json")
        run = subprocess.run([bench, f"--benchmark_filter={exact(pending)}",
                              f"--benchmark_repetitions={repetitions}",
                              f"--benchmark_out={out}", "--benchmark_out_format=json"])
        part, whole = read_report(out)
        if part is not None:
            context = context or part.get("context")
            entries.extend(part["benchmarks"])
        if run.returncode == 0 and whole:
            break
        ok = False
        if whole:
            print(f"ui_run.py: {os.path.basename(bench)} {how_it_ended(run.returncode)} after its last case",
                  file=sys.stderr)
            break
        # The cases run in the order listed, each reported as it ends: the process died in the first
        # one it did not report.
        reported = {place(listed, b.get("run_name", b["name"])) for b in (part or {}).get("benchmarks", [])}
        died = next((n for n in pending if listed.index(n) not in reported), None)
        if died is None:
            print(f"ui_run.py: {os.path.basename(bench)} {how_it_ended(run.returncode)} after its last case",
                  file=sys.stderr)
            break
        why = f"the process {how_it_ended(run.returncode)} in this case"
        entries.append(did_not_run(died, why))
        died_in.append(died)
        pending = pending[pending.index(died) + 1:]
        after = "; the cases after it run in a new process" if pending else ""
        print(f"ui_run.py: {died}: {why}{after}", file=sys.stderr)
    return entries, context, ok, died_in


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
    report = {"context": None, "benchmarks": []}
    crashed = []
    with tempfile.TemporaryDirectory() as work:
        for k, names in enumerate(groups):
            entries, context, ok, died_in = run_cases(args.bench, names, listed, args.repetitions, work, k)
            crashed += died_in
            if not ok:
                status = 1
            report["context"] = report["context"] or context
            report["benchmarks"].extend(entries)
    report["context"] = report["context"] or {}
    report["benchmarks"].sort(key=lambda b: place(listed, b.get("run_name", b["name"])))
    if crashed:
        print(f"ui_run.py: {len(crashed)} case(s) did not run, their process died in them: {', '.join(crashed)}",
              file=sys.stderr)
    with open(args.out, "w") as f:
        json.dump(report, f, indent=2)
    return status


if __name__ == "__main__":
    sys.exit(main())
