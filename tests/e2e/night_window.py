#!/usr/bin/python3
"""The Night window in the real window, as a person uses it: opened with Alt+N
before a site is set, it says how to set one; a site typed in the Observing
Site window, Alt+N again shows the night there, its words for a screen reader
on the picture; Right goes to the next night and the words follow; a click
on a moon's bar brings the calculation window the moment that bar begins or
ends, as the month's events list it.

Usage: night_window.py PROGRAM SCREENSHOT_CHECK"""

import os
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


def named(prefix, role=None):
    """The first node whose name starts with the prefix, of that role or any
    but a label (the heading above the picture says the same)."""
    for node in desktop.walk(program.app):
        if node.name and node.name.startswith(prefix) and (
                node.getRoleName() == role if role else node.getRoleName() != "label"):
            return node
    return None


def box_text(name):
    return program.find("text", name).queryText().getText(0, -1)


try:
    desktop.step("2016 1 2 22:00:00 in GMT, Calculate")
    desktop.continue_and_calculate(program, ["2016", "1", "2", "22", "0", "0"])
    desktop.wait_for("the distance", lambda: any(
        node.getRoleName() == "label" and node.name.endswith(" AU")
        for node in desktop.walk(program.app)))

    desktop.step("Alt+N without a site: the window says how to set one")
    desktop.key("alt+n")
    program.wait_find("frame", "Night")
    hint = desktop.wait_for("the hint", lambda: named("No observing site is set", "label"))
    expect("the hint names the Site command", "Choose Site in the menu" in hint.name, hint.name)
    desktop.shoot(shots, "night-without-site")

    desktop.step("Alt+S: Berlin typed in, Enter")
    desktop.key("alt+s")
    program.wait_find("frame", "Observing Site")
    desktop.type_text("Berlin")
    desktop.key("Tab")
    desktop.type_text("52.52")
    desktop.key("Tab")
    desktop.type_text("13.40")
    desktop.key("Return")
    program.wait_gone("frame", "Observing Site")

    desktop.step("Alt+N: the night of 2 January at Berlin, described")
    desktop.key("alt+n")
    picture = desktop.wait_for("the picture", lambda: named("Night of 2 January 2016 at Berlin"))
    first = picture.description
    expect("the description tells Jupiter's course", first.startswith("Jupiter "), first)
    expect("the description tells when the Sun is low enough", "\u00B0 down from " in first,
           first)
    expect("the calculation's instant in it", "the calculation's instant 22:00" in first, first)
    expect("the picture has the keyboard focus",
           desktop.wait_for("focus", lambda: picture.getState().contains(
               desktop.pyatspi.STATE_FOCUSED)))
    desktop.shoot(shots, "night-2-january")

    desktop.step("Right: the next night, its own words")
    desktop.key("Right")
    picture = desktop.wait_for("the next night", lambda: named("Night of 3 January 2016 at Berlin"))
    next_words = desktop.wait_for("new words", lambda: picture.description != first and
                                  picture.description)
    expect("the words change with the night", next_words != first)
    expect("no instant line in the next night", "calculation's instant" not in next_words,
           next_words)
    shot = desktop.shoot(shots, "night-3-january")

    desktop.step("A click near the start of the longest bar of a moon")
    px, py, pw, ph = desktop.extents(picture)
    colours = desktop.NIGHT_BAR_COLOURS
    out = subprocess.run([check, "run", shot, str(px), str(py), str(pw), str(ph)] + colours,
                         capture_output=True, text=True)
    expect("a moon's bar on the screen", out.returncode == 0, out.stdout.strip())
    _, bx, by, length = out.stdout.split()
    bx, by, length = int(bx), int(by), int(length)
    expect("the bar long enough to pick its start", length >= 12, f"{length} px")
    desktop.click(bx + 3, by)
    names = ["Year", "Month", "Day", "Hour", "Minute", "Second"]
    before = ["2016", "1", "2", "22", "0", "0"]
    shown = desktop.wait_for("the boxes to change", lambda: (
        lambda values: values if values != before else None)([box_text(n) for n in names]))
    year, month, day, hour, minute, second = (int(v) for v in shown)
    when = f"{year:04d}-{month:02d}-{day:02d} {hour:02d}:{minute:02d}"
    env = dict(os.environ, HOME=os.path.join(program.folder, "cli-home"))
    os.makedirs(env["HOME"], exist_ok=True)
    listed = subprocess.run([program_path, "--events", f"{year:04d}-{month:02d}", "--zone", "0"],
                            capture_output=True, text=True, env=env, check=True).stdout
    rows = [line for line in listed.splitlines() if line.split(",")[1:2] == [when]]
    expect("the calculation window shows an event's moment", bool(rows) and second == 0,
           f"{when}: {rows}")
    desktop.shoot(shots, "night-clicked")

    desktop.step("Quit, Yes")
    desktop.key("alt+q")
    program.wait_find("alert", "Quit")
    desktop.key("alt+y")
    expect("exit status 0", program.process.wait(timeout=20) == 0)
finally:
    program.stop()
    if not keep_shots:
        desktop.shutil.rmtree(shots, ignore_errors=True)

checks.finish("night window")
