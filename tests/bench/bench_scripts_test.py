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


if __name__ == "__main__":
    unittest.main()
