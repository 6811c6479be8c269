#!/usr/bin/python3
"""The Observing Site window in the real window, from the keyboard: Alt+S
opens it, a site is typed in degrees, minutes and seconds, Enter saves it in
site.ini beside the program; opened again, it shows the site, and a latitude
of 95 brings a warning that names the field, after which the latitude has
the focus and the file is unchanged. Every field is heard by its name.

Usage: site_window.py PROGRAM"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

desktop.run_in_private_session(sys.argv)
program_path = sys.argv[1]
shots, keep_shots = desktop.shots_folder()

program = desktop.Program(program_path)
site_file = os.path.join(program.folder, "site.ini")
checks = desktop.Checks()
expect = checks.expect

FIELDS = ["Name of the site", "Latitude in degrees, north positive",
          "Longitude in degrees, east positive", "Height above sea level in metres",
          "Jupiter's least altitude in degrees", "Red Spot's System II longitude in degrees",
          "Date of the Red Spot's longitude", "Red Spot's drift in degrees per 30 days"]


def focused(node):
    return node.getState().contains(desktop.pyatspi.STATE_FOCUSED)


def text_of(node):
    return node.queryText().getText(0, -1)


def read_site_file():
    with open(site_file, encoding="utf-8") as f:
        return f.read()


try:
    program.wait_find("push button", "Continue")
    desktop.key("Return")
    program.wait_find("push button", "Calculate")

    desktop.step("Alt+S: the Observing Site window, every field named")
    desktop.key("alt+s")
    window = program.wait_find("frame", "Observing Site")
    for name in FIELDS:
        expect(f"a field heard as '{name}'", program.find("text", name, within=window) is not None)
    # On Linux a combo box's name is its current entry; what it is comes from
    # its caption, through the labelled-by relation.
    for panel, caption_words in (("What can be seen", "Sun below the horizon"),
                                 ("Place", "Time zone")):
        combo = program.find("combo box", None,
                             within=program.find("panel", panel, within=window))
        captions = [relation.getTarget(i).name for relation in combo.getRelationSet()
                    if relation.getRelationType() == desktop.pyatspi.RELATION_LABELLED_BY
                    for i in range(relation.getNTargets())]
        expect(f"{caption_words} heard with its caption",
               any(caption_words in caption.replace("&", "") for caption in captions),
               f"{combo.name!r} labelled by {captions}")
    name_box = program.find("text", "Name of the site", within=window)
    desktop.wait_for("the focus in the name", lambda: focused(name_box))

    desktop.step("A site typed in DMS, Tab from field to field, Enter")
    desktop.type_text("Treptow")
    desktop.key("Tab")
    desktop.type_text("52 29 8 N")
    desktop.key("Tab")
    # ASCII only: xdotool types a character missing from the keyboard map by
    # remapping a key for a moment, which a loaded machine can lose.
    desktop.type_text("13 28'30\"E")
    desktop.key("Tab")
    desktop.type_text("41")
    desktop.shoot(shots, "site-typed")
    desktop.key("Return")
    program.wait_gone("frame", "Observing Site")
    saved = desktop.wait_for("site.ini", lambda: os.path.exists(site_file) and read_site_file())
    for line in ["name=Treptow", "latitude=52.485556", "longitude=13.475000", "height=41.0",
                 "min_altitude=10", "sun_below=6"]:
        expect(f"the file holds {line}", line + "\n" in saved)

    desktop.step("Alt+S again: the site shown; a latitude of 95, Enter")
    desktop.key("alt+s")
    window = program.wait_find("frame", "Observing Site")
    latitude = program.wait_find("text", FIELDS[1], within=window)
    expect("the latitude shown in degrees, minutes and seconds", text_of(latitude) == "52 29 8 N",
           text_of(latitude))
    x, y, w, h = desktop.extents(latitude)
    desktop.click(x + w // 2, y + h // 2)
    desktop.key("ctrl+a")
    desktop.type_text("95")
    desktop.key("Return")
    warning = program.wait_find("alert", "Warning")
    texts = [node.name for node in desktop.walk(warning) if node.getRoleName() == "label"]
    expect("the warning says what is wrong with the latitude and gives its range",
           "Latitude 95\u00B0 is beyond 90\u00B0: degrees from -90 to 90, north positive, as 52.52 "
           "or 52 31 12 N." in texts,
           str(texts))
    desktop.shoot(shots, "site-warning")
    desktop.key("Return")
    program.wait_gone("alert", "Warning")
    desktop.wait_for("the focus back in the latitude", lambda: focused(latitude))
    print("ok the focus is in the latitude")
    expect("the file unchanged", read_site_file() == saved)
    desktop.shoot(shots, "site-after-warning")

    desktop.step("Escape: the window closes, the file as it was")
    desktop.key("Escape")
    program.wait_gone("frame", "Observing Site")
    expect("the file unchanged after Escape", read_site_file() == saved)

    desktop.step("Quit, Yes")
    desktop.key("alt+q")
    program.wait_find("alert", "Quit")
    desktop.key("alt+y")
    expect("exit status 0", program.process.wait(timeout=20) == 0)
finally:
    program.stop()
    if not keep_shots:
        desktop.shutil.rmtree(shots, ignore_errors=True)

checks.finish("site window")
