#!/usr/bin/python3
"""A night belongs to its site, and its times name their zone, in the real
window: Sydney typed in the Observing Site window with the time zone left
empty (the Options' GMT), the night of 13 December 2026 is Sydney's whole
night, Jupiter rising at 12:58 GMT, no moon's bar beyond the picture's right
edge; the zone chosen by typing part of its name, the same night shows in
AEDT and site.ini keeps the zone.

Usage: night_site_zone.py PROGRAM SCREENSHOT_CHECK"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

desktop.run_in_private_session(sys.argv)
program_path, check = sys.argv[1], sys.argv[2]
shots, keep_shots = desktop.shots_folder()

COLOURS = desktop.NIGHT_BAR_COLOURS

program = desktop.Program(program_path)
checks = desktop.Checks()
expect = checks.expect
site_file = os.path.join(program.folder, "site.ini")


def picture_named(prefix):
    for node in desktop.walk(program.app):
        if node.name and node.name.startswith(prefix) and node.getRoleName() != "label":
            return node
    return None


def zone_box():
    """The Place frame's one combo box; on Linux Qt names a combo box by its
    text, its caption coming through the label's relation."""
    window = program.find("frame", "Observing Site")
    place = window and program.find("panel", "Place", within=window)
    return place and program.find("combo box", None, within=place)


def zone_text():
    box = zone_box()
    return box.name if box is not None else None


def open_site_window_at_zone():
    desktop.key("alt+s")
    program.wait_find("frame", "Observing Site")
    desktop.wait_for("the zone field", zone_box)
    desktop.key("alt+z")


try:
    desktop.step("2026 12 13 22:00:00 in GMT, Calculate")
    desktop.continue_and_calculate(program, ["2026", "12", "13", "22", "0", "0"])
    desktop.wait_for("the distance", lambda: any(
        node.getRoleName() == "label" and node.name.endswith(" AU")
        for node in desktop.walk(program.app)))

    desktop.step("Alt+S: Sydney typed in, its zone left empty, Enter")
    desktop.key("alt+s")
    program.wait_find("frame", "Observing Site")
    desktop.type_text("Sydney")
    desktop.key("Tab")
    desktop.type_text("33 52 S")
    desktop.key("Tab")
    desktop.type_text("151.21 E")
    desktop.key("Tab")
    desktop.type_text("50")
    desktop.key("Tab")
    shown = desktop.wait_for("the zone field's text", zone_text)
    expect("a new site starts with the computer's zone", shown != "", repr(shown))
    desktop.key("ctrl+a")
    desktop.key("BackSpace")
    desktop.key("Tab")
    desktop.key("Return")
    program.wait_gone("frame", "Observing Site")

    desktop.step("Alt+N: Sydney's night of 13 December, in GMT")
    desktop.key("alt+n")
    picture = desktop.wait_for(
        "the picture", lambda: picture_named("Night of 13 December 2026 at Sydney"))
    expect("the heading names the zone", picture.name.endswith(", times in GMT"), picture.name)
    words = picture.description
    expect("Jupiter rises at 12:58 GMT", "Jupiter rises 12:58" in words, words)
    expect("no 'does not rise'", "does not rise" not in words, words)
    expect("no 'cannot be observed'", "cannot be observed" not in words, words)
    expect("the description names the zone", words.endswith("times in GMT."), words)
    shot = desktop.shoot(shots, "sydney-in-gmt")
    px, py, pw, ph = desktop.extents(picture)
    bars = subprocess.run([check, "run", shot, str(px), str(py), str(pw), str(ph)] + COLOURS,
                          capture_output=True, text=True)
    expect("the moons' bars drawn", bars.returncode == 0, bars.stdout.strip())
    # Right of the plot (two margins of 6 pixels) nothing of a moon's colour.
    beyond = subprocess.run([check, "run", shot, str(px + pw - 11), str(py), "11", str(ph)] +
                            COLOURS, capture_output=True, text=True)
    expect("no bar beyond the picture's right edge", beyond.returncode == 1,
           beyond.stdout.strip())

    desktop.step("Alt+S, Alt+Z: 'sydney' typed, chosen from the list, Enter")
    open_site_window_at_zone()
    desktop.key("ctrl+a")
    desktop.type_text("sydney")
    popup = desktop.wait_for("the matching zones", lambda: any(
        node.getRoleName() in ("list item", "table cell") and node.name == "Australia/Sydney"
        for node in desktop.walk(program.app)))
    expect("type-to-search lists Australia/Sydney", popup)
    desktop.key("Down")
    desktop.key("Return")
    desktop.wait_for("the zone chosen", lambda: zone_text() == "Australia/Sydney")
    desktop.shoot(shots, "sydney-zone-chosen")
    desktop.key("Tab")
    desktop.key("Return")
    program.wait_gone("frame", "Observing Site")
    saved = desktop.wait_for("site.ini", lambda: os.path.exists(site_file) and open(
        site_file, encoding="utf-8").read())
    expect("site.ini keeps the zone", "zone=Australia/Sydney\n" in saved, saved)

    desktop.step("The same night in AEDT")
    picture = desktop.wait_for("the night in AEDT", lambda: picture_named(
        "Night of 13 December 2026 at Sydney, times in AEDT"))
    words = desktop.wait_for("the new words", lambda: "23:58" in picture.description and
                             picture.description)
    expect("Jupiter rises at 23:58 AEDT", "Jupiter rises 23:58" in words, words)
    expect("the description names AEDT", words.endswith("times in AEDT."), words)
    desktop.shoot(shots, "sydney-in-aedt")

    desktop.step("Alt+S: a zone that does not exist is refused")
    open_site_window_at_zone()
    desktop.key("ctrl+a")
    desktop.type_text("Mars/Olympus")  # matches nothing: no list opens
    desktop.key("Tab")
    desktop.key("Return")
    warning = program.wait_find("alert", "Warning")
    texts = [node.name for node in desktop.walk(warning) if node.getRoleName() == "label"]
    expect("the warning names the zone field", any(t.startswith('Time zone "Mars/Olympus" is not one') for t in texts),
           str(texts))
    desktop.key("Return")

    desktop.step("Quit, Yes")
    desktop.key("Escape")
    desktop.key("alt+q")
    program.wait_find("alert", "Quit")
    desktop.key("alt+y")
    expect("exit status 0", program.process.wait(timeout=20) == 0)
finally:
    program.stop()
    if not keep_shots:
        desktop.shutil.rmtree(shots, ignore_errors=True)

checks.finish("night site zone")
