#!/usr/bin/env python3
"""The scripts that run the benchmarks and put their figures together (bench/*.py), on stand-ins:
no benchmark is run and nothing is timed.

    bench_scripts_test.py SOURCE_DIR
"""
import json
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SOURCE_DIR = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../.."))
BENCH = os.path.join(SOURCE_DIR, "bench")

# A stand-in for pelko_ui_bench: it lists its cases, runs those its filter takes in their order,
# writes each to its JSON report as it ends (as Google Benchmark does), and dies by SIGSEGV in the
# cases $CRASH names.
STAND_IN_BENCH = textwrap.dedent("""\
    #!/usr/bin/env python3
    import json, os, re, signal, sys
    cases = ["BM_A/iterations:2", "BM_B/real_time", "BM_C", "BM_D_MemoryPerRow/100/0"]
    args = dict(a.split("=", 1) if "=" in a else (a, "") for a in sys.argv[1:])
    taken = [c for c in cases if re.search(args.get("--benchmark_filter", "."), c)]
    if "--benchmark_list_tests" in args:
        print("\\n".join(taken))
        sys.exit(0)
    with open(os.environ["RUNS_LOG"], "a") as log:
        log.write(" ".join(taken) + "\\n")
    out = open(args["--benchmark_out"], "w")
    out.write('{\\n  "context": {"date": "now"},\\n  "benchmarks": [\\n')
    out.flush()
    for k, case in enumerate(taken):
        if case in os.environ.get("CRASH", "").split(","):
            os.kill(os.getpid(), signal.SIGSEGV)
        out.write((",\\n" if k else "") + json.dumps({"name": case, "run_name": case, "run_type": "iteration",
                  "real_time": 3.0, "time_unit": "ms", "max_step_ms": 4.0}))
        out.flush()
    out.write("\\n  ]\\n}\\n")
    """)


class UiRunTest(unittest.TestCase):
    def run_cases(self, crash):
        with tempfile.TemporaryDirectory() as work:
            bench = os.path.join(work, "bench")
            with open(bench, "w") as f:
                f.write(STAND_IN_BENCH)
            os.chmod(bench, 0o755)
            log = os.path.join(work, "runs.log")
            out = os.path.join(work, "ui.json")
            run = subprocess.run([sys.executable, os.path.join(BENCH, "ui_run.py"), bench, "--out", out],
                                 env=dict(os.environ, CRASH=crash, RUNS_LOG=log), capture_output=True, text=True)
            with open(out) as f:
                report = json.load(f)
            with open(log) as f:
                runs = f.read().splitlines()
            check = subprocess.run([sys.executable, os.path.join(BENCH, "ui_check.py"), out],
                                   capture_output=True, text=True)
        return run, report, runs, check

    def test_a_case_its_process_dies_in_is_named_and_the_cases_after_it_still_run(self):
        # (the cases the stand-in dies in, the processes the runner starts)
        table = [
            ("", ["BM_A/iterations:2 BM_B/real_time BM_C", "BM_D_MemoryPerRow/100/0"]),
            ("BM_B/real_time", ["BM_A/iterations:2 BM_B/real_time BM_C", "BM_C", "BM_D_MemoryPerRow/100/0"]),
            ("BM_A/iterations:2,BM_C", ["BM_A/iterations:2 BM_B/real_time BM_C", "BM_B/real_time BM_C",
                                        "BM_D_MemoryPerRow/100/0"]),
            ("BM_D_MemoryPerRow/100/0", ["BM_A/iterations:2 BM_B/real_time BM_C", "BM_D_MemoryPerRow/100/0"]),
        ]
        for crash, processes in table:
            with self.subTest(crash=crash):
                run, report, runs, check = self.run_cases(crash)
                self.assertEqual(runs, processes)
                died = [name for name in crash.split(",") if name]
                names = [b["name"] for b in report["benchmarks"]]
                self.assertEqual(names, ["BM_A/iterations:2", "BM_B/real_time", "BM_C", "BM_D_MemoryPerRow/100/0"])
                self.assertEqual(report["context"], {"date": "now"})
                for b in report["benchmarks"]:
                    self.assertEqual(bool(b.get("error_occurred")), b["name"] in died, b)
                    if b["name"] in died:
                        self.assertIn("SIGSEGV", b["error_message"])
                        self.assertIn(f"{b['name']}: the process was killed by SIGSEGV", run.stderr)
                self.assertEqual(run.returncode, 1 if died else 0, run.stderr)
                # The check names each case that did not run and fails for it.
                self.assertEqual(check.returncode, 1 if died else 0, check.stdout)
                for name in died:
                    self.assertRegex(check.stdout, rf"{name} +did not run +the process was killed by SIGSEGV")


def botocore_compare():
    """bench/botocore_compare.py as a module; None where botocore, which it imports, is missing."""
    try:
        import importlib.util
        spec = importlib.util.spec_from_file_location("botocore_compare", os.path.join(BENCH, "botocore_compare.py"))
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        return module
    except ImportError:
        return None


class ParseRowTest(unittest.TestCase):
    @unittest.skipIf(botocore_compare() is None, "botocore is not installed")
    def test_a_rows_ratios_are_the_medians_of_each_rounds_own(self):
        compare = botocore_compare()
        # (seconds of each round's sides: Pelko, its bare parse, botocore; the speed and over-bare
        # medians with their ranges; whether the row misses its >= 20x target). Each side's fastest
        # of all rounds would pair Pelko's fast round with botocore's fast round (30x, 0.5x).
        table = [
            ([(1.0, 2.0, 60.0), (2.0, 2.0, 30.0), (1.0, 1.0, 62.0)], (60.0, 15.0, 62.0), (1.0, 0.5, 1.0), False),
            ([(1.0, 1.0, 15.0), (1.0, 1.0, 19.0), (0.5, 1.0, 30.0)], (19.0, 15.0, 60.0), (1.0, 0.5, 1.0), True),
            ([(2.0, 1.0, 50.0)], (25.0, 25.0, 25.0), (2.0, 2.0, 2.0), False),
        ]
        for rounds, speed, over_bare, misses in table:
            with self.subTest(rounds=rounds):
                f = compare.row_figures([{"pelko": p, "bare": b, "botocore": t} for p, b, t in rounds])
                self.assertEqual((f["speed"], f["speed_low"], f["speed_high"]), speed)
                self.assertEqual((f["over_bare"], f["over_bare_low"], f["over_bare_high"]), over_bare)
                self.assertEqual([r["speed"] for r in f["rounds"]], [t / p for p, _, t in rounds])
                self.assertEqual(bool(compare.missed_targets(f["speed"], f["over_bare"], compare.TARGETS["json"],
                                                             "simdjson")), misses)


class RoundsTest(unittest.TestCase):
    @unittest.skipIf(botocore_compare() is None, "botocore is not installed")
    def test_each_round_pairs_pelkos_runs_with_as_many_of_botocores_right_after_them(self):
        compare = botocore_compare()
        runs = compare.RUNS_PER_ROUND
        # Each round's seconds (Pelko's case, its bare parse, botocore): the machine is slow through
        # the second round, for both sides alike; only a round's own sides give its ratio.
        script = [(1.0, 0.5, 30.0), (3.0, 1.5, 60.0), (1.2, 0.6, 33.0)]
        turns = []

        def pelko_row_times(bench, ours_name, bare_name, repetitions):
            turns.append(("pelko", bench, repetitions))
            ours, bare, _ = script[sum(1 for t in turns if t[0] == "pelko") - 1]
            return {ours_name: ours, bare_name: bare}

        def timed(repetitions):
            turns.append(("botocore", repetitions))
            return script[sum(1 for t in turns if t[0] == "pelko") - 1][2]

        compare.pelko_row_times = pelko_row_times
        args = compare.argparse.Namespace(pelko_bench="stand-in", pelko_results=None, repetitions=len(script))
        f = compare.measure_row(args, {}, "BM_Row_ParseAndMap", "BM_Row_Bare", timed)
        self.assertGreater(runs, 1)
        self.assertEqual(turns, [("pelko", "stand-in", runs), ("botocore", runs)] * len(script))
        self.assertEqual([r["speed"] for r in f["rounds"]], [30.0, 20.0, 27.5])
        self.assertEqual([r["over_bare"] for r in f["rounds"]], [2.0, 2.0, 2.0])
        self.assertEqual((f["speed"], f["speed_low"], f["speed_high"]), (27.5, 20.0, 30.0))


class SummarizeTest(unittest.TestCase):
    def summarize(self, runs):
        """summarize.py --check over run folders made of `runs`: (folder name, speed of the one parse
        row, over bare, startup.txt's line or None, load.txt or None)."""
        with tempfile.TemporaryDirectory() as work:
            folders = []
            for name, speed, over_bare, startup, load in runs:
                folder = os.path.join(work, name)
                os.makedirs(folder)
                missed = [f"under 20x botocore"] if speed < 20 else []
                with open(os.path.join(folder, "rows.json"), "w") as f:
                    json.dump({"botocore": "1.0", "python": "3", "rows": [
                        {"label": "EC2 DescribeInstances", "library": "libxml2", "speed": speed, "over_bare": over_bare,
                         "pelko_ms": 10.0, "botocore_ms": 10.0 * speed, "bare_ms": 10.0 / over_bare,
                         "speed_target": 20.0, "bare_target": 1.3, "missed": missed}]}, f)
                if startup:
                    with open(os.path.join(folder, "startup.txt"), "w") as f:
                        f.write(startup + "\n")
                if load:
                    with open(os.path.join(folder, "load.txt"), "w") as f:
                        f.write(load)
                folders.append(folder)
            return subprocess.run([sys.executable, os.path.join(BENCH, "summarize.py"), "--check"] + folders,
                                  capture_output=True, text=True)

    @staticmethod
    def cells(output, begins):
        line = next(line for line in output.splitlines() if line.startswith(begins))
        return [cell.strip() for cell in line.strip().strip("|").split("|")]

    def test_every_row_has_its_figures_target_and_misses_and_each_run_its_load(self):
        window = "first window, median of 21 starts: pelko {0} ms, pelko_bare_window 40.0 ms: {1:.2f}x  {2} (target 2.5x)"
        runs = [
            ("run-1", 80.0, 0.5, window.format(80.0, 2.0, "ok"), "1.69 1.20 0.90 1/400 123\n2026-01-01T10:00:00Z\n"),
            ("run-2", 90.0, 0.6, window.format(104.0, 2.6, "MISSED"), "0.93 1.00 1.10 1/400 124\n2026-01-01T10:20:00Z\n"),
            ("run-3", 70.0, 0.4, window.format(88.0, 2.2, "ok"), "12.50 8.00 4.00 2/400 125\n2026-01-01T10:40:00Z\n"),
        ]
        run = self.summarize(runs)
        header = self.cells(run.stdout, "| |")
        parse = self.cells(run.stdout, "| EC2 DescribeInstances")
        first = self.cells(run.stdout, "| first window")
        self.assertEqual(len(parse), len(header))
        self.assertEqual(len(first), len(header), run.stdout)
        self.assertEqual(parse[1], "80× (70–90×) faster")
        self.assertEqual(parse[5:], ["≥ 20×, ≤ 1.3× bare", "none"])
        self.assertTrue(first[1].startswith("2.20× (2.00–2.60×) the time (88.0 ms (80.0–104.0 ms)"), first[1])
        self.assertEqual(first[5:], ["≤ 2.5× the bare window", "run-2: 2.60×"])
        self.assertIn("- the one-minute load average as each run began: 1.69, 0.93, 12.50", run.stdout)
        self.assertIn("- run-2: began 2026-01-01T10:20:00Z at a one-minute load average of 0.93", run.stdout)
        self.assertEqual(run.returncode, 1, run.stdout)

        # (the runs' parse speeds and first-window ratios, the exit status of --check)
        table = [([80.0, 90.0], [2.0, 2.4], 0), ([80.0, 19.0], [2.0, 2.4], 1), ([80.0, 90.0], [2.0, 2.51], 1)]
        for speeds, ratios, status in table:
            with self.subTest(speeds=speeds, ratios=ratios):
                run = self.summarize([(f"run-{k}", speed, 0.5,
                                       window.format(40.0 * ratio, ratio, "ok" if ratio <= 2.5 else "MISSED"), None)
                                      for k, (speed, ratio) in enumerate(zip(speeds, ratios), 1)])
                self.assertEqual(run.returncode, status, run.stdout)


if __name__ == "__main__":
    unittest.main()
