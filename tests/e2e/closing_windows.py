#!/usr/bin/python3
"""Closes each window inside the frame the way a person does, in the real
window: the chart and the options by the close button of their title bars,
the calculation window and Events with Ctrl+F4, and checks what closing means
for each (Enter in Events says why it cannot show an event any more).

Usage: closing_windows.py PROGRAM SCREENSHOT_CHECK"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

desktop.run_in_private_session(sys.argv)
program_path, check = sys.argv[1], sys.argv[2]
shots = desktop.tempfile.mkdtemp(prefix="sarvendo-shots-")


def chart_drawn(before, after):
    # The four curves in their colours: I red, II green, III cyan, IV light green.
    return subprocess.run([check, "colours", before, after, "255,0,0,300", "0,128,0,300",
                           "0,128,128,300", "0,255,0,300"]).returncode == 0


CLOSED_MESSAGE = ("The calculation window is closed. "
                  "It opens again when Sarvendo is started again.")
# GMT+1 stored: 18 zero bytes, then -1 as a little-endian 16-bit number.
GMT_PLUS_1 = bytes(18) + b"\xff\xff"
program = desktop.Program(program_path, settings=GMT_PLUS_1)
try:
    desktop.step("2000 1 1 12:00:00, Calculate")
    desktop.continue_and_calculate(program, ["2000", "1", "1", "12", "0", "0"])
    desktop.wait_for("the distance", lambda: any(
        node.getRoleName() == "label" and node.name.endswith(" AU")
        for node in desktop.walk(program.app)))

    desktop.step("Monthly Chart, then its close button")
    before_chart = desktop.shoot(shots, "before-chart")
    desktop.key("alt+m")
    chart = program.wait_find("frame", "Monthly Chart")
    desktop.wait_for("the chart drawn", lambda: chart_drawn(before_chart, desktop.shoot(shots, "chart")))
    desktop.click(*program.close_button(chart))
    program.wait_gone("frame", "Monthly Chart")
    # The calculation window is seen again where the chart stood.
    desktop.wait_for("the chart gone from the screen",
                     lambda: not chart_drawn(before_chart, desktop.shoot(shots, "chart-closed")))
    print("ok the close button closed the chart")

    desktop.step("Monthly Chart again: a new window with the last calculation's chart")
    desktop.key("alt+m")
    chart = program.wait_find("frame", "Monthly Chart")
    desktop.wait_for("the chart drawn again",
                     lambda: chart_drawn(before_chart, desktop.shoot(shots, "chart-again")))
    assert program.find("label", "Positions for January"), "title of the chart"
    assert program.find("alert") is None, "no warning"
    print("ok the reopened chart draws January 2000")

    desktop.step("Options: a zone selected, then the close button")
    desktop.key("alt+o")
    options = program.wait_find("frame", "Options...")
    zones = program.wait_find("list", "Time zone", within=options)
    zone = program.wait_find("list item", "GMT-8 *", within=zones)
    x, y, w, h = desktop.extents(zone)
    desktop.click(x + w // 2, y + h // 2)
    desktop.wait_for("the zone selected",
                     lambda: zone.getState().contains(desktop.pyatspi.STATE_SELECTED))
    desktop.click(*program.close_button(options))
    program.wait_gone("frame", "Options...")
    assert program.settings_bytes() == GMT_PLUS_1, "user.dat changed"
    print("ok the close button closed the options; user.dat still holds GMT+1")

    desktop.step("Ctrl+F4 in the calculation window")
    jovian = program.wait_find("frame", "Position of the 4 Galilean Moons")
    x, y, w, _ = desktop.extents(jovian)
    desktop.click(x + w // 2, y + 8)  # its title bar makes it the active window
    desktop.key("ctrl+F4")
    program.wait_gone("frame", "Position of the 4 Galilean Moons")
    assert program.alive(), "the program ended"
    print("ok Ctrl+F4 closed the calculation window; the program runs on")

    desktop.step("The menu still works: Monthly Chart")
    desktop.key("alt+m")
    program.wait_find("frame", "Monthly Chart")
    assert program.find("frame", "Position of the 4 Galilean Moons") is None
    print("ok the chart opened; the calculation window stays closed")

    desktop.step("Events, Enter on a row: a message says why nothing is calculated")
    desktop.key("alt+e")
    events = program.wait_find("frame", "Moon Events")
    program.wait_find("table", "Moon events of the month", within=events)
    desktop.key("Down", "Return")
    message = program.wait_find("alert", "Warning")
    texts = [node.name for node in desktop.walk(message) if node.getRoleName() == "label"]
    assert CLOSED_MESSAGE in texts, texts
    desktop.key("Return")
    program.wait_gone("alert", "Warning")
    print("ok the message:", CLOSED_MESSAGE)

    desktop.step("Ctrl+F4 in Events")
    desktop.key("ctrl+F4")
    program.wait_gone("frame", "Moon Events")
    assert program.find("frame", "Monthly Chart"), "the chart stays open"
    print("ok Ctrl+F4 closed Events")

    desktop.step("Quit, Yes")
    desktop.key("alt+q")
    program.wait_find("alert", "Quit")
    desktop.key("alt+y")
    assert program.process.wait(timeout=20) == 0, "exit status"
    print("closing windows: all steps passed")
finally:
    program.stop()
    desktop.shutil.rmtree(shots, ignore_errors=True)
