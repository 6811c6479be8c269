#!/usr/bin/python3
"""The Events window in the real window, as a person uses it with the mouse
and the keyboard: its border dragged larger, maximised by a double-click on
its title bar, Enter on a row (the calculation window must then be in front,
holding the row's date and time), its menu opened with Shift+F10 and with the
Menu key, and Ctrl+F4 to close it.

Usage: moon_events_window.py PROGRAM SCREENSHOT_CHECK"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

desktop.run_in_private_session(sys.argv)
program_path, check = sys.argv[1], sys.argv[2]
shots, keep_shots = desktop.shots_folder()
WINDOW_GREY = "192,192,192"


def share(path, node, colour, percent):
    """Whether at least `percent` of the node's rectangle on the screen has
    that colour."""
    x, y, w, h = desktop.extents(node)
    return subprocess.run([check, "share", path, str(x), str(y), str(w), str(h), colour,
                           str(percent)], stdout=subprocess.DEVNULL).returncode == 0


def drag(x0, y0, x1, y1):
    subprocess.run(["xdotool", "mousemove", "--sync", str(x0), str(y0), "mousedown", "1"],
                   check=True)
    # In steps, as a hand moves, so the border follows the pointer.
    for i in range(1, 11):
        subprocess.run(["xdotool", "mousemove", "--sync", str(x0 + (x1 - x0) * i // 10),
                        str(y0 + (y1 - y0) * i // 10)], check=True)
    subprocess.run(["xdotool", "mouseup", "1"], check=True)


def box_text(program, name):
    box = program.find("text", name)
    return box.queryText().getText(0, -1)


def popup_box(before, after):
    """The box of the pixels that differ, when they fit a small menu's size."""
    out = subprocess.run([check, "alike", before, after, "300", "120"], capture_output=True,
                         text=True)
    if out.returncode != 0:
        return None
    x, y, w, h = re.search(r"within (\d+),(\d+) (\d+)x(\d+)", out.stdout).groups()
    return int(x), int(y), int(w), int(h)


def menu_opened_by(keys):
    """Where the menu that the keys open stands on the screen; it is closed
    again with Escape. The menu does not appear on the accessibility bus, so
    it is found as the small box that changes on the screen."""
    before = desktop.shoot(shots, "before-menu")
    desktop.key(*keys)
    box = desktop.wait_for(f"a menu after {keys}", lambda: popup_box(before, desktop.shoot(shots, "menu")))
    desktop.key("Escape")
    desktop.wait_for("the menu closed", lambda: subprocess.run(
        [check, "changed", before, desktop.shoot(shots, "menu-closed"), "1"],
        stdout=subprocess.DEVNULL).returncode != 0)
    return box


program = desktop.Program(program_path)
checks = desktop.Checks()
expect = checks.expect


try:
    desktop.step("2016 1 2 12:00:00 in GMT, Calculate")
    desktop.continue_and_calculate(program, ["2016", "1", "2", "12", "0", "0"])
    desktop.wait_for("the distance", lambda: any(
        node.getRoleName() == "label" and node.name.endswith(" AU")
        for node in desktop.walk(program.app)))

    desktop.step("Alt+E: the Moon Events window")
    desktop.key("alt+e")
    events = program.wait_find("frame", "Moon Events")
    table = program.wait_find("table", "Moon events of the month", within=events)
    desktop.wait_for("the month's rows", lambda: table.queryTable().nRows > 100)
    ex, ey, ew, eh = desktop.extents(events)
    tx, ty, tw, th = desktop.extents(table)
    desktop.shoot(shots, "events-opened")

    # The bottom corner on the side with more room on the 1280 px screen,
    # outwards by 200 px or what room there is, and 250 down.
    left_room, right_room = ex, 1280 - (ex + ew)
    if left_room >= right_room:
        dx = min(200, left_room - 10)
        desktop.step(f"Its bottom left corner dragged {dx} px left and 250 px down")
        drag(ex + 2, ey + eh - 2, ex + 2 - dx, ey + eh - 2 + 250)
    else:
        dx = min(200, right_room - 10)
        desktop.step(f"Its bottom right corner dragged {dx} px right and 250 px down")
        drag(ex + ew - 3, ey + eh - 2, ex + ew - 3 + dx, ey + eh - 2 + 250)
    desktop.wait_for("the window resized", lambda: desktop.extents(events)[2] > ew)
    nx, ny, nw, nh = desktop.extents(events)
    ntx, nty, ntw, nth = desktop.extents(table)
    # The pointer's path, give or take the few pixels of the border it grabbed.
    expect("the window follows the border", abs(nw - ew - dx) <= 4 and abs(nh - eh - 250) <= 4,
           f"{ew}x{eh} -> {nw}x{nh}")
    expect("the table fills it", ntw - tw == nw - ew and nth - th == nh - eh,
           f"table {tw}x{th} -> {ntw}x{nth}")
    desktop.shoot(shots, "events-resized")

    desktop.step("A double-click on its title bar maximises it")
    # The middle of the title bar: between the window's top and its contents'.
    title_y = ny + (desktop.extents(events.getChildAtIndex(0))[1] - ny) // 2
    # The pointer rests on the title first: the title bar takes a double-click
    # only where it has seen the pointer arrive.
    subprocess.run(["xdotool", "mousemove", "--sync", str(nx + nw // 3 - 5), str(title_y)],
                   check=True)
    subprocess.run(["xdotool", "mousemove", "--sync", str(nx + nw // 3), str(title_y)],
                   check=True)
    subprocess.run(["xdotool", "click", "--repeat", "2", "--delay", "80", "1"], check=True)
    fx, fy, fw, fh = desktop.extents(program.find("frame", "Sarvendo"))
    # Maximised, the window spans the frame but for the table's margins.
    try:
        desktop.wait_for("the window maximised", lambda: desktop.extents(table)[2] >= fw - 40)
    finally:
        desktop.shoot(shots, "events-maximised")
    mx, my, mw, mh = desktop.extents(table)
    expect("the table grows to the frame's height", mh > nth, f"table {mw}x{mh} in {fw}x{fh}")
    maximised = os.path.join(shots, "events-maximised.png")
    jovian = program.find("frame", "Position of the 4 Galilean Moons")
    # Behind the maximised table, the data frame cannot be seen.
    data_box = program.find("panel", "Jupiter's Data") or jovian
    expect("the calculation window hidden behind", not share(maximised, data_box, WINDOW_GREY, 50))

    desktop.step("Down, Enter: the calculation window in front, with the row's instant")
    desktop.click(mx + mw // 2, my + mh // 3)
    desktop.key("Home", "Down", "Down")
    current = desktop.wait_for("a current row", lambda: [
        r for r in range(table.queryTable().nRows)
        if table.queryTable().isRowSelected(r)])[0]
    date, time = desktop.cell_text(table, current, 0), desktop.cell_text(table, current, 1)
    desktop.key("Return")
    year, month, day = date.split("-")
    hour, minute = time.split(":")
    wanted = [year, str(int(month)), str(int(day)), str(int(hour)), str(int(minute)), "0"]
    names = ["Year", "Month", "Day", "Hour", "Minute", "Second"]
    desktop.wait_for("the boxes", lambda: [box_text(program, n) for n in names] == wanted)
    print("ok the boxes hold", date, time, "and seconds 0")
    jumped = desktop.wait_for(
        "the data frame in sight",
        lambda: (lambda path: path if share(path, data_box, WINDOW_GREY, 50) else None)(
            desktop.shoot(shots, "jumped")))
    expect("the calculation window in front of the maximised Events", bool(jumped))
    expect("Events stays maximised", desktop.extents(table)[2] >= fw - 40)

    desktop.step("Ctrl+Tab back to Events; Shift+F10, then the Menu key")
    desktop.key("ctrl+Tab")
    desktop.wait_for("Events in front", lambda: not share(desktop.shoot(shots, "back"), data_box, WINDOW_GREY,
                                                           50))
    rx, ry, rw, rh = desktop.extents(table.queryTable().getAccessibleAt(current, 0))
    for keys in [("shift+F10",), ("Menu",)]:
        x, y, w, h = menu_opened_by(keys)
        # The menu's corner on the current row, where the keyboard user looks.
        expect(f"{keys[0]} opens the menu at the current row",
               rx <= x <= rx + rw and ry <= y <= ry + rh,
               f"menu {w}x{h} at {x},{y}; row at {rx},{ry} {rw}x{rh}")

    desktop.step("Ctrl+F4 closes Events")
    desktop.key("ctrl+F4")
    program.wait_gone("frame", "Moon Events")
    expect("the calculation window stays", program.find(
        "frame", "Position of the 4 Galilean Moons") is not None)

    desktop.step("Quit, Yes")
    desktop.key("alt+q")
    program.wait_find("alert", "Quit")
    desktop.key("alt+y")
    expect("exit status 0", program.process.wait(timeout=20) == 0)
finally:
    program.stop()
    if not keep_shots:
        desktop.shutil.rmtree(shots, ignore_errors=True)

checks.finish("moon events window")
