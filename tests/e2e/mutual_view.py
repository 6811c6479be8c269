#!/usr/bin/python3
"""The mutual events alone in the real Events window, as a keyboard user
meets them: a site typed in the Site window, Alt+E for December 2026, Tab to
the filter and Down to "Mutual events only"; the table then has the columns
start, mid, end, duration, type, depth and fading, with Jupiter, Sky and the
start of Note in sight at the opening size; the Menu key, Save as CSV, and the
save dialog offers the month's file name; the file saved is byte for byte
what `sarvendo --mutual 2026-12 --observable --min-drop 5` prints for the
same site and zone.

Usage: mutual_view.py PROGRAM"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

desktop.run_in_private_session(sys.argv)
shots, keep_shots = desktop.shots_folder()
os.makedirs(shots, exist_ok=True)

program = desktop.Program(sys.argv[1])
checks = desktop.Checks()
expect = checks.expect

# The start's header names the zone: "Start (CET)".
MUTUAL_COLUMNS = ["Date", "Start", "Mid", "End", "Duration", "Moon", "Event", "Type", "Depth",
                  "Fades", "Jupiter", "Sky", "Note"]


def headers(table):
    """The columns' names, the zone after a time's taken off."""
    t = table.queryTable()
    return [t.getColumnDescription(column).split(" (")[0] for column in range(t.nColumns)]


def focused(node):
    return node.getState().contains(desktop.pyatspi.STATE_FOCUSED)


def type_into(window, name, text):
    box = program.wait_find("text", name, within=window)
    x, y, w, h = desktop.extents(box)
    desktop.click(x + w // 2, y + h // 2)
    desktop.key("ctrl+a")
    desktop.type_text(text)


def note_in_sight(table):
    """Whether the Note column's first cell begins well inside the table."""
    x, _, w, _ = desktop.extents(table)
    note = headers(table).index("Note")
    cx, _, _, _ = desktop.extents(table.queryTable().getAccessibleAt(0, note))
    return cx + 60 < x + w, f"Note at {cx}, table {x}..{x + w}"


def file_name_box(dialog):
    """The save dialog's box holding a .csv name."""
    for node in desktop.walk(dialog):
        if node.getRoleName() == "text":
            text = node.queryText().getText(0, -1)
            if text.endswith(".csv"):
                return node, text
    return None


try:
    desktop.step("2026 12 7 5:00:00 in GMT, Calculate")
    desktop.continue_and_calculate(program, ["2026", "12", "7", "5", "0", "0"])
    desktop.wait_for("the distance", lambda: any(
        node.getRoleName() == "label" and node.name.endswith(" AU")
        for node in desktop.walk(program.app)))

    desktop.step("Alt+S: Berlin, Enter")
    desktop.key("alt+s")
    site = program.wait_find("frame", "Observing Site")
    type_into(site, "Name of the site", "Berlin")
    type_into(site, "Latitude in degrees, north positive", "52.52")
    type_into(site, "Longitude in degrees, east positive", "13.40")
    desktop.key("Return")
    program.wait_gone("frame", "Observing Site")

    desktop.step("Alt+E: the Events window of December 2026 from Berlin")
    desktop.key("alt+e")
    events = program.wait_find("frame", "Moon Events")
    table = program.wait_find("table", "Moon events of the month", within=events)
    desktop.wait_for("the site's columns", lambda: "Sky" in headers(table))
    box = program.wait_find("check box", "Only what I can see from Berlin", within=events)
    expect("the box ticked", box.getState().contains(desktop.pyatspi.STATE_CHECKED))
    ok, detail = note_in_sight(table)
    expect("all events: the start of Note in sight at the opening size", ok, detail)

    desktop.step("Tab to the filter, its label read with it; Down: the mutual events alone")
    desktop.wait_for("the table focused", lambda: focused(table))
    desktop.key("Tab")
    filter_list = desktop.wait_for("the filter focused", lambda: next(
        (n for n in desktop.walk(events) if n.getRoleName() == "combo box" and focused(n)), None))
    labels = [target.name for relation in filter_list.getRelationSet()
              if relation.getRelationType() == desktop.pyatspi.RELATION_LABELLED_BY
              for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
    expect("the filter list labelled by its name", labels == ["Show:"], str(labels))
    desktop.key("Down")
    desktop.wait_for("the mutual columns", lambda: headers(table) == MUTUAL_COLUMNS)
    expect("the mutual columns", True, str(headers(table)))
    rows = table.queryTable().nRows
    expect("mutual events seen from Berlin", rows > 3, str(rows))
    cells = [[desktop.cell_text(table, r, c) for c in range(len(MUTUAL_COLUMNS))]
             for r in range(rows)]
    print("   first row:", cells[0])
    depth, fades = MUTUAL_COLUMNS.index("Depth"), MUTUAL_COLUMNS.index("Fades")
    expect("each row's depth in per cent, at least 5",
           all(row[depth].endswith(" %") and float(row[depth][:-2]) >= 5 for row in cells),
           str([row[depth] for row in cells]))
    expect("each row's fading in magnitudes",
           all(row[fades].endswith(" mag") or row[fades] == "gone" for row in cells))
    ok, detail = note_in_sight(table)
    expect("mutual events: the start of Note in sight at the opening size", ok, detail)
    desktop.shoot(shots, "mutual-view")

    desktop.step("Shift+Tab to the rows; the Menu key, Save as CSV")
    desktop.key("shift+Tab")
    desktop.wait_for("the table focused", lambda: focused(table))
    desktop.key("Menu", "Down", "Down", "Return")
    dialog = program.wait_find("dialog", "Save as CSV")
    name_box, suggested = desktop.wait_for("the file name", lambda: file_name_box(dialog))
    expect("the month's file name offered", suggested == "mutual-events-2026-12.csv", suggested)
    saved = os.path.join(program.folder, "saved.csv")
    x, y, w, h = desktop.extents(name_box)
    desktop.click(x + w // 2, y + h // 2)
    desktop.key("ctrl+a")
    desktop.type_text(saved)
    desktop.key("Return")
    program.wait_gone("dialog", "Save as CSV")
    desktop.wait_for("the file", lambda: os.path.exists(saved) and os.path.getsize(saved) > 0)

    desktop.step("The file against sarvendo --mutual 2026-12 --zone 0 --observable --min-drop 5")
    env = dict(os.environ, HOME=os.path.join(program.folder, "home"),
               XDG_CONFIG_HOME=os.path.join(program.folder, "config"))
    command = subprocess.run([program.copy, "--mutual", "2026-12", "--zone", "0", "--observable",
                              "--min-drop", "5"], cwd=program.folder, env=env,
                             capture_output=True, timeout=120)
    expect("the command's status 0", command.returncode == 0, command.stderr.decode())
    with open(saved, "rb") as f:
        written = f.read()
    expect("the saved file is the command's CSV, byte for byte", written == command.stdout,
           f"\n--- saved\n{written.decode()}\n--- command\n{command.stdout.decode()}")
    expect("one line per row under the header", written.count(b"\n") == rows + 1)

    desktop.step("Quit, Yes")
    desktop.key("alt+q")
    program.wait_find("alert", "Quit")
    desktop.key("alt+y")
    expect("exit status 0", program.process.wait(timeout=20) == 0)
finally:
    program.stop()
    if not keep_shots:
        desktop.shutil.rmtree(shots, ignore_errors=True)

checks.finish("mutual view")
