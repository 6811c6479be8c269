#!/usr/bin/python3
"""The Events window with an observing site, as a person sets it: the month's
rows for the whole Earth first; then a site and the Red Spot typed in the
Site window and OK; the Events window follows at once with the Jupiter and
Sky columns, the Red Spot's rows and only what can be seen from there, the
box ticked and the count beside it; a click on the box shows the rest, grey,
with the reason in Note.

Usage: events_site.py PROGRAM SCREENSHOT_CHECK"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

desktop.run_in_private_session(sys.argv)
program_path, check = sys.argv[1], sys.argv[2]
shots, keep_shots = desktop.shots_folder()

program = desktop.Program(program_path)
checks = desktop.Checks()
expect = checks.expect


def column_of(table, header):
    t = table.queryTable()
    for column in range(t.nColumns):
        if t.getColumnDescription(column) == header:
            return column
    return None


def shown_count(window):
    """The label beside the box: "N of M shown"."""
    for node in desktop.walk(window):
        if node.getRoleName() == "label" and node.name.endswith(" shown"):
            return node.name
    return None


def type_into(window, name, text):
    box = program.wait_find("text", name, within=window)
    x, y, w, h = desktop.extents(box)
    desktop.click(x + w // 2, y + h // 2)
    desktop.key("ctrl+a")
    desktop.type_text(text)


try:
    desktop.step("2016 1 4 3:00:00 in GMT, Calculate; Alt+E")
    desktop.continue_and_calculate(program, ["2016", "1", "4", "3", "0", "0"])
    desktop.wait_for("the distance", lambda: any(
        node.getRoleName() == "label" and node.name.endswith(" AU")
        for node in desktop.walk(program.app)))
    desktop.key("alt+e")
    events = program.wait_find("frame", "Moon Events")
    table = program.wait_find("table", "Moon events of the month", within=events)
    desktop.wait_for("the month's rows", lambda: table.queryTable().nRows > 100)
    everything = table.queryTable().nRows
    expect("five columns without a site", table.queryTable().nColumns == 5)
    count = shown_count(events)
    expect("the count of rows shown", count == f"{everything} of {everything} shown", str(count))

    desktop.step("Alt+S: Berlin with the Red Spot at 70 degrees, Enter")
    desktop.key("alt+s")
    site = program.wait_find("frame", "Observing Site")
    type_into(site, "Name of the site", "Berlin")
    type_into(site, "Latitude in degrees, north positive", "52.52")
    type_into(site, "Longitude in degrees, east positive", "13.40")
    type_into(site, "Red Spot's System II longitude in degrees", "70")
    type_into(site, "Date of the Red Spot's longitude", "2016-01-01")
    desktop.key("Return")
    program.wait_gone("frame", "Observing Site")

    desktop.step("The Events window from Berlin")
    box = program.wait_find("check box", "Only what I can see from Berlin", within=events)
    expect("the box ticked", box.getState().contains(desktop.pyatspi.STATE_CHECKED))
    desktop.wait_for("seven columns", lambda: table.queryTable().nColumns == 7)
    seen = table.queryTable().nRows
    expect("fewer rows, the Red Spot's among them", 0 < seen < everything, f"{seen} of {everything}")
    count = shown_count(events)
    expect("the count beside the box", bool(re.fullmatch(rf"{seen} of \d+ shown", count or "")),
           str(count))
    moon, jupiter, sky, note = (column_of(table, h) for h in ("Moon", "Jupiter", "Sky", "Note"))
    expect("the Jupiter and Sky columns", None not in (jupiter, sky), f"{jupiter} {sky}")
    rows = [[desktop.cell_text(table, r, c) for c in range(7)] for r in range(seen)]
    expect("Red Spot rows", any(row[moon] == "GRS" for row in rows))
    expect("every row seen high up in a dark sky", all(
        float(row[jupiter].rstrip("°")) >= 10 and row[sky] in ("night", "astronomical twilight",
                                                               "nautical twilight") and row[note] == ""
        for row in rows), str(rows[:3]))
    desktop.shoot(shots, "events-site")

    desktop.step("A click on the box: every row, the rest grey with the reason")
    x, y, w, h = desktop.extents(box)
    desktop.click(x + 8, y + h // 2)
    desktop.wait_for("every row", lambda: table.queryTable().nRows > seen)
    total = table.queryTable().nRows
    notes = [desktop.cell_text(table, r, note) for r in range(total)]
    reasons = {n for n in notes if n}
    expect("the reasons in Note", "Jupiter below the horizon" in reasons and "daylight" in reasons,
           str(sorted(reasons)[:6]))
    # The month's first rows, in sight at the top: an afternoon of January 1.
    first_hidden = notes.index("Jupiter below the horizon")
    expect("a row below the horizon at the top", first_hidden < 8, str(first_hidden))
    shot = desktop.shoot(shots, "events-site-all")
    # Text is antialiased: a grey row's darkest pixels are its grey (128), a
    # visible row's near black.
    visible = next(r for r in range(total) if notes[r] == "")

    def darkest(row, low, high):
        x, y, w, h = desktop.extents(table.queryTable().getAccessibleAt(row, 3))
        return subprocess.run([check, "darkest", shot, str(x), str(y), str(w), str(h), str(low),
                               str(high)], stdout=subprocess.DEVNULL).returncode == 0
    expect("a row that cannot be seen is grey", darkest(first_hidden, 100, 140))
    expect("a row that can be seen is black", visible > 15 or darkest(visible, 0, 60))

    desktop.step("Quit, Yes")
    desktop.key("alt+q")
    program.wait_find("alert", "Quit")
    desktop.key("alt+y")
    expect("exit status 0", program.process.wait(timeout=20) == 0)
finally:
    program.stop()
    if not keep_shots:
        desktop.shutil.rmtree(shots, ignore_errors=True)

checks.finish("events with a site")
