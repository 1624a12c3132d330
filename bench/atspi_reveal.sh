#!/usr/bin/env bash
# The revealed secret's key/value table and a list table under Qt's own AT-SPI bridge, with a
# screen reader's client listening: an X display of its own (Xvfb), a session bus of its own with
# the accessibility bus started, the xcb platform with its bridge, and bench/atspi_client.py
# registered for the events a screen reader listens to. Runs BM_SecretValueAccessible_Reveal/*/0
# (1,000 and 3,000 members) and BM_SnapshotScreen_Load/1200/0 in pelko_ui_bench there; after the
# timed steps the client reads each table back cell by cell. Prints the reveal's slowest step, the
# client's and the UI thread's time per cell read, and the events the client received (what
# shows that the bridge was active and told the listener).
#
#   bench/atspi_reveal.sh [--check] [BUILD_DIR]   BUILD_DIR: where bench/pelko_ui_bench is
#                                                 (default build-bench)
# --check: exit 1 when the bridge was not active, the client did not hear the rows, a reveal step
# took over 50 ms, or the key/value table costs the UI thread more than twice per cell what the
# list table does. Exit 2 when this machine cannot run it (no at-spi2-core or python3-gi with
# gir1.2-atspi-2.0: scripts/setup installs them).
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
build_dir="${1:-${PELKO_BENCH_BUILD_DIR:-build-bench}}"
bench="$build_dir/bench/pelko_ui_bench"
# The client needs the system's Python, where python3-gi is.
client_python=/usr/bin/python3

if [ "${PELKO_ATSPI_INSIDE:-}" != 1 ]; then
  for need in /usr/libexec/at-spi-bus-launcher "$client_python" "$bench"; do
    if [ ! -x "$need" ]; then echo "bench/atspi_reveal.sh: $need is missing" >&2; exit 2; fi
  done
  if ! "$client_python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' 2>/dev/null; then
    echo "bench/atspi_reveal.sh: python3-gi with gir1.2-atspi-2.0 is missing" >&2
    exit 2
  fi
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work/home" "$work/runtime"
  chmod 700 "$work/runtime"
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
    XDG_RUNTIME_DIR="$work/runtime" PELKO_ATSPI_INSIDE=1 PELKO_ATSPI_WORK="$work" PELKO_ATSPI_CHECK=$check \
    xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- "$0" "$build_dir"
  exit $?
fi

# Inside: the display and the session bus are this run's own.
work="$PELKO_ATSPI_WORK"
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
client=
cleanup() {
  [ -n "$client" ] && kill "$client" 2>/dev/null || true
  kill "$launcher" 2>/dev/null || true
}
trap cleanup EXIT

bus_up() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.a11y.Bus 2>/dev/null | grep -q true
}
for _ in $(seq 600); do bus_up && break; sleep 0.1; done
if ! bus_up; then echo "bench/atspi_reveal.sh: the accessibility bus did not start" >&2; exit 1; fi

"$client_python" bench/atspi_client.py listen "$work/listening" "$work/heard" &
client=$!
for _ in $(seq 600); do [ -f "$work/listening" ] && break; sleep 0.1; done
if [ ! -f "$work/listening" ]; then echo "bench/atspi_reveal.sh: the client did not register" >&2; exit 1; fi

# QT_LINUX_ACCESSIBILITY_ALWAYS_ON: the bridge starts without asking org.a11y.Status (no desktop
# here sets IsEnabled).
PELKO_ATSPI_READER="$PWD/bench/atspi_client.py" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  "$bench" --benchmark_filter='BM_SecretValueAccessible_Reveal/[0-9]+/0|BM_SnapshotScreen_Load/1200/0' \
  --benchmark_out="$work/atspi.json" --benchmark_out_format=json >"$work/bench.txt" 2>&1 || {
  cat "$work/bench.txt" >&2
  exit 1
}
# The client writes what it heard each second.
sleep_until=$((SECONDS + 3))
while [ $SECONDS -lt $sleep_until ]; do sleep 0.5; done

"$client_python" - "$work/atspi.json" "$work/heard" "$PELKO_ATSPI_CHECK" <<'EOF'
import json, sys

results = json.load(open(sys.argv[1]))["benchmarks"]
heard = open(sys.argv[2]).read().split("\n")
check = sys.argv[3] == "1"
failures = []
per_cell = {}
print(f"{'case':<48} {'step ms':>8} {'max ms':>8} {'cells':>7} {'client ms/cell':>15} {'UI ms/cell':>11}")
for b in results:
    name = b["name"]
    if b.get("error_occurred"):
        failures.append(f"{name}: {b.get('error_message')}")
        continue
    cells = b.get("cells_read", 0)
    client = b.get("reader_ms", 0) / cells if cells else float("nan")
    ui = b.get("answer_cpu_ms", 0) / cells if cells else float("nan")
    per_cell[name] = ui
    slowest = f"{b['max_step_ms']:.2f}" if "max_step_ms" in b else "-"
    print(f"{name:<48} {b['real_time']:>8.2f} {slowest:>8} {cells:>7.0f} {client:>15.3f} {ui:>11.3f}")
    if "hide_after_read_ms" in b:
        print(f"{'':<48} after the read: hide {b['hide_after_read_ms']:.2f} ms, reveal {b['reveal_after_read_ms']:.2f} ms")
    if b.get("bridge") != 1:
        failures.append(f"{name}: Qt's bridge was not active")
    if b.get("heard") != 1:
        failures.append(f"{name}: the client did not hear the table's rows and first cell")
    for step in ("max_step_ms", "hide_after_read_ms", "reveal_after_read_ms"):
        if b.get(step, 0) > 50:
            failures.append(f"{name}: {step} {b[step]:.1f} > 50")
print("events the client heard: " + ", ".join(line.replace(" ", " x") for line in heard if line))
secret = [v for k, v in per_cell.items() if k.startswith("BM_SecretValueAccessible_Reveal/1000/")]
table = [v for k, v in per_cell.items() if k.startswith("BM_SnapshotScreen_Load/")]
if secret and table:
    ratio = secret[0] / table[0]
    print(f"key/value table against the list table, UI thread per cell read: {ratio:.2f}")
    if ratio > 2:
        failures.append(f"the key/value table costs {ratio:.2f} times the list table per cell")
for f in failures:
    print("MISSED: " + f)
sys.exit(1 if check and failures else 0)
EOF
