#!/usr/bin/python3
"""A mutual event's light curve in the real window, as a keyboard and
screen-reader user meets it: Alt+E opens the Events window for October 2026,
the arrow keys move to a mutual event's row, and the screen reader finds the
light curve as a picture with the event's description; Tab reaches it; the
row of another event hides it. An occultation, an eclipse that reaches the
umbra and a penumbral-only eclipse are each visited, with a screenshot (kept
in SARVENDO_E2E_SHOTS when that is set).

Usage: light_curve.py PROGRAM"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

desktop.run_in_private_session(sys.argv)
shots, keep_shots = desktop.shots_folder()
os.makedirs(shots, exist_ok=True)

program = desktop.Program(sys.argv[1])
checks = desktop.Checks()
expect = checks.expect


def current_row(table):
    rows = [r for r in range(table.queryTable().nRows) if table.queryTable().isRowSelected(r)]
    return rows[0] if len(rows) == 1 else None


def focused(node):
    return node.getState().contains(desktop.pyatspi.STATE_FOCUSED)


def showing(node):
    return node is not None and node.getState().contains(desktop.pyatspi.STATE_SHOWING)


def move_to(table, row):
    """The arrow keys from the current row to that one."""
    desktop.wait_for("a current row", lambda: current_row(table) is not None)
    steps = row - current_row(table)
    if steps:
        desktop.key(*(["Down"] * steps if steps > 0 else ["Up"] * -steps))
    desktop.wait_for(f"row {row} current", lambda: current_row(table) == row)


def light_curve(events):
    return program.find("image", "Light curve", within=events)


try:
    desktop.step("2026 10 15 12:00:00 in GMT, Calculate")
    desktop.continue_and_calculate(program, ["2026", "10", "15", "12", "0", "0"])
    desktop.wait_for("the distance", lambda: any(
        node.getRoleName() == "label" and node.name.endswith(" AU")
        for node in desktop.walk(program.app)))

    desktop.step("Alt+E: the Events window of October 2026")
    desktop.key("alt+e")
    events = program.wait_find("frame", "Moon Events")
    table = program.wait_find("table", "Moon events of the month", within=events)
    desktop.wait_for("the month's rows", lambda: table.queryTable().nRows > 100)
    rows = table.queryTable().nRows
    # The Moon column of a mutual event names the pair: "II → I".
    mutual = [r for r in range(rows) if "\u2192" in desktop.cell_text(table, r, 2)]
    expect("mutual events among the rows", len(mutual) > 10, f"{len(mutual)} of {rows}")
    expect("no light curve before a row is chosen", not showing(light_curve(events)))

    desktop.step("Tab until the table has the focus; Ctrl+Home, Down, Up: the first row")
    for _ in range(6):
        if focused(table):
            break
        desktop.key("Tab")
    desktop.wait_for("the table focused", lambda: focused(table))
    # Ctrl+Home moves to the top without selecting; the arrows select.
    desktop.key("ctrl+Home", "Down", "Up")

    # A row of each kind: the event's words say which.
    kinds = [("occultation", lambda text: text.startswith("occultation, ")),
             ("umbral eclipse", lambda text: text.startswith("eclipse, ") and
              not text.startswith("eclipse, penumbral,")),
             ("penumbral eclipse", lambda text: text.startswith("eclipse, penumbral,"))]
    for kind, wanted in kinds:
        found = [r for r in mutual if wanted(desktop.cell_text(table, r, 3))]
        if not found:
            expect(f"a {kind} in the month", False)
            continue
        row = found[0]
        event_text = desktop.cell_text(table, row, 3)
        desktop.step(f"Arrow keys to row {row}: {event_text}")
        move_to(table, row)
        curve = desktop.wait_for("the light curve",
                                 lambda: showing(light_curve(events)) and light_curve(events))
        description = curve.description
        print("   description:", description)
        # The pair "II → I" with "occultation, partial, ..." is described as
        # "Europa occults Io, partial, ...".
        moons = ["Io", "Europa", "Ganymede", "Callisto"]
        numerals = ["I", "II", "III", "IV"]
        actor, target = (moons[numerals.index(n)] for n in
                         desktop.cell_text(table, row, 2).split(" \u2192 "))
        name = (f"{actor} occults {target}" if kind == "occultation"
                else f"{actor}'s shadow eclipses {target}")
        expect(f"{kind}: the description names the event", description.startswith(name + ", "),
               repr(description[:60]))
        expect(f"{kind}: its times to the second in the zone",
               re.search(r"light begins to fall at \d\d:\d\d:\d\d, is lowest at \d\d:\d\d:\d\d",
                         description) is not None and description.endswith("Times in GMT."))
        if kind == "umbral eclipse":
            expect("umbral: its umbral contacts", "umbral contacts at" in description)
        if kind == "penumbral eclipse":
            expect("penumbral: said so, without umbral contacts",
                   "penumbral only" in description and "umbral contacts" not in description)
        x, y, w, h = desktop.extents(curve)
        tx, ty, tw, th = desktop.extents(table)
        expect(f"{kind}: the picture under the table", y >= ty + th - 2 and w > 200 and h > 100,
               f"picture {w}x{h} at {x},{y}; table {tw}x{th} at {tx},{ty}")
        desktop.shoot(shots, "light-curve-" + kind.replace(" ", "-"))

    desktop.step("Tab reaches the light curve; Shift+Tab returns to the table")
    desktop.key("Tab")
    desktop.wait_for("the light curve focused", lambda: focused(light_curve(events)))
    expect("Tab reaches the light curve", True)
    desktop.key("shift+Tab")
    desktop.wait_for("the table focused again", lambda: focused(table))

    desktop.step("A row of another event hides the light curve")
    others = [r for r in range(rows) if r not in mutual]
    move_to(table, min(others, key=lambda r: abs(r - current_row(table))))
    desktop.wait_for("the light curve hidden", lambda: not showing(light_curve(events)))
    expect("another event's row hides the light curve", True)
finally:
    program.stop()
    if not keep_shots:
        desktop.shutil.rmtree(shots, ignore_errors=True)

checks.finish("light curve")
