#!/usr/bin/python3
# A screen reader's side of the AT-SPI bus, for bench/atspi_reveal.sh: registers the event
# listeners a screen reader registers (the application's bridge sends those events only while
# someone listens) and, for each event, asks its source back for what a screen reader asks (name,
# role, states; for a table its row count), as one would to decide what to say.
#
#   atspi_client.py listen READY_FILE COUNT_FILE   listens until killed; touches READY_FILE once
#                                                  its listeners are registered, and writes the
#                                                  events received so far to COUNT_FILE each second
#   atspi_client.py walk APP_NAME ROWS             finds the application on the registry and its
#                                                  table of ROWS rows, reads every cell (name, role,
#                                                  states) and
#                                                  prints "rows R columns C walk_ms T first 'TEXT'"
#                                                  (or "error ..."); run by pelko_ui_bench itself,
#                                                  whose event loop answers the reads
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# get_table_iface is the way that works on every libatspi 2.x.
warnings.filterwarnings("ignore", category=DeprecationWarning)

EVENTS = [
    "object:children-changed",
    "object:state-changed",
    "object:text-changed",
    "object:text-caret-moved",
    "object:active-descendant-changed",
    "object:property-change",
    "object:selection-changed",
    "object:visible-data-changed",
    "object:bounds-changed",
    "object:row-inserted",
    "object:row-deleted",
    "object:model-changed",
    "window:activate",
    "window:create",
    "focus:",
]


def listen(ready_file, count_file):
    Atspi.init()
    counts = {}

    def on_event(event):
        counts[event.type] = counts.get(event.type, 0) + 1
        source = event.source
        try:
            source.get_name()
            source.get_role()
            source.get_state_set()
            table = source.get_table_iface() if source.get_role() == Atspi.Role.TABLE else None
            if table is not None:
                table.get_n_rows()
        except GLib.Error:
            pass  # gone already

    listener = Atspi.EventListener.new(on_event)
    for event in EVENTS:
        listener.register(event)

    def write_counts():
        with open(count_file, "w") as out:
            for kind, n in sorted(counts.items()):
                out.write(f"{kind} {n}\n")
        return True

    GLib.timeout_add(1000, write_counts)
    open(ready_file, "w").close()
    Atspi.event_main()


def find(node, predicate, depth=0):
    if depth > 40:
        return None
    try:
        if predicate(node):
            return node
        for i in range(node.get_child_count()):
            found = find(node.get_child_at_index(i), predicate, depth + 1)
            if found is not None:
                return found
    except GLib.Error:
        return None
    return None


def walk(app_name, rows):
    """Finds the application's table of `rows` rows and reads every cell's name, role and states,
    row by row, as a screen reader's review of the table does; prints the time it took and what was
    heard."""
    Atspi.init()
    desktop = Atspi.get_desktop(0)
    apps = [desktop.get_child_at_index(i) for i in range(desktop.get_child_count())]
    app = next((a for a in apps if a is not None and app_name in (a.get_name() or "")), None)
    if app is None:
        print("error application not on the registry: " + ", ".join(a.get_name() or "?" for a in apps if a))
        return 1

    def is_table(node):
        if node.get_role() != Atspi.Role.TABLE:
            return False
        iface = node.get_table_iface()
        return iface is not None and iface.get_n_rows() == rows

    table = find(app, is_table)
    if table is None:
        seen = []
        find(app, lambda n: n.get_role() == Atspi.Role.TABLE and seen.append(
            f"{n.get_name()!r}:{n.get_table_iface().get_n_rows()}:{n.get_state_set().contains(Atspi.StateType.SHOWING)}"))
        print(f"error no table of {rows} rows in {app.get_name()} (tables: {' '.join(seen)})")
        return 1
    iface = table.get_table_iface()
    columns = iface.get_n_columns()
    start = time.monotonic()
    first = None
    for row in range(rows):
        for column in range(columns):
            cell = iface.get_accessible_at(row, column)
            name = None
            if cell is not None:
                name = cell.get_name()
                cell.get_role()
                cell.get_state_set()
            if first is None:
                first = name
    took = (time.monotonic() - start) * 1000
    print(f"rows {rows} columns {columns} walk_ms {took:.1f} first {first!r}")
    return 0


if __name__ == "__main__":
    if sys.argv[1] == "listen":
        listen(sys.argv[2], sys.argv[3])
    else:
        sys.exit(walk(sys.argv[2], int(sys.argv[3])))
