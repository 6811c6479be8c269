#!/usr/bin/python3
"""The Telescope View in the real window, from the keyboard alone: a
calculation typed in, a site set, Alt+T opens the view at the calculation's
instant with its words for a screen reader on the picture; Right, Shift+Right,
Ctrl+Right and Left step 1, 10 and 60 minutes and the words follow; Alt+V and
Down choose the inverted view and Alt+U the mount's turn, each saved at once
in site.ini beside the site; + zooms to the disc; Ctrl+S saves the picture as
PNG and as SVG through the save dialog; Ctrl+F4 closes the window.

Usage: telescope_window.py PROGRAM"""

import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

desktop.run_in_private_session(sys.argv)
shots, keep_shots = desktop.shots_folder()
os.makedirs(shots, exist_ok=True)

program = desktop.Program(sys.argv[1])
checks = desktop.Checks()
expect = checks.expect


def focused(node):
    return node.getState().contains(desktop.pyatspi.STATE_FOCUSED)


def words(picture, prefix):
    """The picture's description once it starts with the prefix."""
    try:
        return desktop.wait_for(f"words from {prefix}", lambda: picture.description.startswith(
            prefix) and picture.description)
    except AssertionError:
        raise AssertionError(f"the words are {picture.description!r}, not from {prefix!r}")


def site_file():
    with open(os.path.join(program.folder, "site.ini"), encoding="utf-8") as f:
        return f.read()


def save_as(path):
    """Ctrl+S, the file's name typed over the one offered, Return."""
    desktop.key("ctrl+s")
    program.wait_find("dialog", "Save Picture")
    desktop.wait_for("the name offered", lambda: any(
        n.getRoleName() == "text" and focused(n) and
        "telescope-2016-01-02-2310.png" in n.queryText().getText(0, -1)
        for n in desktop.walk(program.find("dialog", "Save Picture"))))
    desktop.key("ctrl+a")
    desktop.type_text(path)
    desktop.key("Return")
    program.wait_gone("dialog", "Save Picture")
    return desktop.wait_for(f"{path} written",
                            lambda: os.path.exists(path) and os.path.getsize(path) > 0 and path)


try:
    desktop.step("Continue; 2016 1 2 22:00:00 typed box by box, Return calculates")
    program.wait_find("push button", "Continue")
    desktop.key("Return")
    year = program.wait_find("text", "Year")
    desktop.wait_for("the year box focused", lambda: focused(year))
    for value in ["2016", "1", "2", "22", "0"]:
        desktop.key("ctrl+a")
        desktop.type_text(value)
        desktop.key("Tab")
    desktop.key("ctrl+a")
    desktop.type_text("0")
    desktop.key("Return")
    desktop.wait_for("the distance", lambda: any(
        node.getRoleName() == "label" and node.name.endswith(" AU")
        for node in desktop.walk(program.app)))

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

    desktop.step("Alt+T: the Telescope View at the calculation's instant, described")
    desktop.key("alt+t")
    window = program.wait_find("frame", "Telescope View")
    picture = program.wait_find("image", "Telescope view", within=window)
    first = words(picture, "2016-01-02 22:00 UTC. Erect view, north up, east left. ")
    expect("the moons named", all(m in first for m in ["Io", "Europa", "Ganymede", "Callisto"]),
           first)
    expect("the picture has the keyboard focus", desktop.wait_for("focus",
                                                                  lambda: focused(picture)))
    desktop.shoot(shots, "telescope-opened")

    desktop.step("Right, Shift+Right, Ctrl+Right, Left: 1, 10, 60 and -1 minutes")
    for keys, time in [("Right", "22:01"), ("shift+Right", "22:11"), ("ctrl+Right", "23:11"),
                       ("Left", "23:10")]:
        desktop.key(keys)
        text = words(picture, f"2016-01-02 {time} UTC. ")
        expect(f"{keys}: {time}", True)
    expect("an hour later the moons have moved", text.split(". ", 1)[1] != first.split(". ", 1)[1],
           text)

    desktop.step("Alt+V, Down: the inverted view, saved at once beside the site")
    desktop.key("alt+v", "Down")
    text = words(picture, "2016-01-02 23:10 UTC. Inverted view, south up, east right. ")
    saved = desktop.wait_for("view=inverted in site.ini",
                             lambda: "view=inverted\n" in site_file() and site_file())
    expect("the site kept beside the view", "name=Berlin\n" in saved, saved)

    desktop.step("Alt+U: turned as an alt-azimuth mount shows it")
    desktop.key("alt+u")
    words(picture, "2016-01-02 23:10 UTC. Inverted view as an alt-azimuth mount shows it, zenith down.")
    desktop.wait_for("view_turn=mount in site.ini", lambda: "view_turn=mount\n" in site_file())
    expect("the turn saved", True)
    desktop.shoot(shots, "telescope-mount")

    desktop.step("+: the disc fills the picture")
    # A screen reader names a list by its choice.
    program.wait_find("combo box", "Whole system", within=window)
    desktop.key("plus")
    program.wait_find("combo box", "Disc", within=window)
    expect("zoomed to the disc", True)
    desktop.shoot(shots, "telescope-disc")

    desktop.step("Ctrl+S twice: the picture as PNG and as SVG")
    png = save_as(os.path.join(program.folder, "eyepiece.png"))
    with open(png, "rb") as f:
        head = f.read(24)
    expect("a PNG", head[:8] == b"\x89PNG\r\n\x1a\n", repr(head[:8]))
    width, height = struct.unpack(">II", head[16:24])
    px, py, pw, ph = desktop.extents(picture)
    expect("the picture's size", (width, height) == (pw, ph), f"{width}x{height} vs {pw}x{ph}")
    svg = save_as(os.path.join(program.folder, "eyepiece.svg"))
    with open(svg, encoding="utf-8") as f:
        drawing = f.read()
    expect("an SVG drawing", "<svg" in drawing and "</svg>" in drawing, drawing[:80])

    desktop.step("Ctrl+F4 closes the window")
    desktop.key("ctrl+F4")
    program.wait_gone("frame", "Telescope View")
    expect("closed", True)

    desktop.step("Quit, Yes")
    desktop.key("alt+q")
    program.wait_find("alert", "Quit")
    desktop.key("alt+y")
    expect("exit status 0", program.process.wait(timeout=20) == 0)
finally:
    program.stop()
    if not keep_shots:
        desktop.shutil.rmtree(shots, ignore_errors=True)

checks.finish("telescope window")
