#!/usr/bin/env python3
"""Holds every case of a pelko_ui_bench JSON report to its UI-thread target.

A case that reports the counter `max_step_ms` (the slowest single turn of the UI thread it saw) is
held by it; a case without it is one step per iteration and is held by its time per iteration. A
search keystroke after the first (a case named *_LaterKeystroke) is held to half of that, 25 ms: a
user types the next character before the step of the last one would end; such a case's first
keystroke, which it reports as `first_step_ms`, is held to the 50 ms of any step. A case that reports
`bytes_per_row` (the memory a screen holds per row) is held by that instead, to 2,048 bytes. The
median of the repetitions counts where there are repetitions. A case that did not run (it skipped
itself with an error, or its process died in it: bench/ui_run.py) holds no target and is named with
its reason. Exit 1 when any case is over or did not run.

    ui_check.py REPORT.json [--max-ms 50] [--max-keystroke-ms 25] [--max-bytes-per-row 2048]
"""
import argparse
import json
import sys

UNITS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def step_ms(entry):
    if "max_step_ms" in entry:
        return float(entry["max_step_ms"]), "max_step_ms"
    return float(entry["real_time"]) * UNITS[entry.get("time_unit", "ns")], "per iteration"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("report")
    parser.add_argument("--max-ms", type=float, default=50.0)
    parser.add_argument("--max-keystroke-ms", type=float, default=25.0)
    parser.add_argument("--max-bytes-per-row", type=float, default=2048.0)
    args = parser.parse_args()
    with open(args.report) as f:
        benchmarks = json.load(f)["benchmarks"]
    medians = {b["run_name"]: b for b in benchmarks
               if b.get("run_type") == "aggregate" and b.get("aggregate_name") == "median"}
    cases = {}
    for b in benchmarks:
        name = b.get("run_name", b["name"])
        if name in cases:
            continue
        cases[name] = medians.get(name, b)
    if not cases:
        print("ui_check.py: the report holds no case", file=sys.stderr)
        return 1
    over = 0
    failed = 0
    print(f"{'ui case':70} {'slowest step':>14}  measured by")
    for name, entry in cases.items():
        if entry.get("error_occurred"):
            failed += 1
            print(f"{name:70} {'did not run':>14}  {entry.get('error_message', '')}")
            continue
        if "bytes_per_row" in entry:
            per_row = float(entry["bytes_per_row"])
            mark = "" if per_row <= args.max_bytes_per_row else f"  OVER {args.max_bytes_per_row:g} bytes"
            over += per_row > args.max_bytes_per_row
            print(f"{name:70} {per_row:8.0f} bytes  per row{mark}")
            continue
        ms, how = step_ms(entry)
        limit = args.max_keystroke_ms if "_LaterKeystroke" in name else args.max_ms
        mark = "" if ms <= limit else f"  OVER {limit:g} ms"
        over += ms > limit
        print(f"{name:70} {ms:11.1f} ms  {how}{mark}")
        if "first_step_ms" in entry:
            first = float(entry["first_step_ms"])
            mark = "" if first <= args.max_ms else f"  OVER {args.max_ms:g} ms"
            over += first > args.max_ms
            print(f"{name + ' (first keystroke)':70} {first:11.1f} ms  first_step_ms{mark}")
    if over or failed:
        if over:
            print(f"{over} ui case(s) over their limit ({args.max_ms:g} ms, later keystrokes {args.max_keystroke_ms:g} ms, "
                  f"{args.max_bytes_per_row:g} bytes per row)")
        if failed:
            print(f"{failed} ui case(s) did not run")
        return 1
    print(f"every ui case within {args.max_ms:g} ms (later keystrokes {args.max_keystroke_ms:g} ms) and "
          f"{args.max_bytes_per_row:g} bytes per row")
    return 0


if __name__ == "__main__":
    sys.exit(main())
