#!/usr/bin/python3
"""Reads the real program the way a screen reader does, over AT-SPI: the
start-up window as a dialog; after a calculation each value with its caption,
each caption heard once, the two diameters and the strip in words; after an
hour step the strip's new words; a warning's text; the Events window's line
of Jupiter's elongation.

Usage: accessibility.py PROGRAM"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

desktop.run_in_private_session(sys.argv)


program = desktop.Program(sys.argv[1])
failures = 0


def expect(what, got, want):
    global failures
    ok = got == want if not isinstance(want, re.Pattern) else bool(want.fullmatch(got))
    print("ok" if ok else "FAIL", f"{what}: {got!r}" + ("" if ok else f", expected {want!r}"))
    failures += 0 if ok else 1




def relation_targets(node, kind):
    return [relation.getTarget(i) for relation in node.getRelationSet()
            if relation.getRelationType() == kind for i in range(relation.getNTargets())]


def heard(node):
    """What a screen reader says for a node: its labels' names, then its own
    name. A label that labels another node is said with that node only; the
    frame around a group of controls, which labels each of them too, is said
    once on entering the group, not with every control."""
    labels = [label for label in relation_targets(node, desktop.pyatspi.RELATION_LABELLED_BY)
              if label.getRoleName() != "panel"]
    return " ".join([label.name for label in labels] + [node.name]).strip()


try:
    desktop.step("The start-up window")
    startup = desktop.wait_for("a top-level window named 'Sarvendo start-up'", lambda: [
        node for node in (program.app.getChildAtIndex(i) for i in range(program.app.childCount))
        if node is not None and node.name == "Sarvendo start-up"])[0]
    expect("start-up window's role", startup.getRoleName(), "dialog")

    desktop.step("2000 1 1 12:00:00 UT, Calculate")
    desktop.continue_and_calculate(program, ["2000", "1", "1", "12", "0", "0"])
    try:
        desktop.wait_for("the values", lambda: any(
            node.getRoleName() == "label" and node.name.endswith("4.621 AU")
            for node in desktop.walk(program.app)))
    except AssertionError:
        # What the window holds instead: the boxes as typed, and any warning.
        print("boxes:", [(node.name, node.queryText().getText(0, -1))
                         for node in desktop.walk(program.app) if node.getRoleName() == "text"])
        print("alert:", program.find("alert") is not None)
        raise

    # Everything said in the data frame, node by node in the order of the tree.
    data_frame = program.find("panel", "Jupiter's Data")
    said = [heard(node) for node in desktop.walk(data_frame)
            if node.getRoleName() == "label"
            and not relation_targets(node, desktop.pyatspi.RELATION_LABEL_FOR)]
    print("heard:", " | ".join(said))
    # The reference values at J2000.0: System I 196.5418, System II 172.9957,
    # distance 4.621094 AU, light time 38.2524 min from the satellite theory;
    # RA 1.59168 h, Dec 8.599 deg, magnitude -2.5 and phase 11.03 deg from the
    # planetary series.
    for caption, spoken in [("Distance", "4.621 AU"), ("Light time", "38.25 min"),
                            ("System I", "196.54°"), ("System II", "173.°"),
                            ("Right ascension", "1 h 35 min"),
                            ("Declination", "8 degrees 35 arcminutes"),
                            ("Magnitude", "-2.5"), ("Phase angle", "11°")]:
        expect(caption, [text for text in said if text.startswith(caption + " ")],
               [f"{caption} {spoken}"])
        times = len(re.findall(r"\b" + re.escape(caption) + r"\b", " | ".join(said),
                               re.IGNORECASE))
        expect(f"'{caption}' heard once", times, 1)

    disc = program.find("filler", "Jupiter's disc and its polar diameter")
    equator = program.find("filler", "Jupiter's equatorial diameter")
    arcseconds = r"\d+\.\d* arcseconds"
    expect("polar diameter", disc.description, re.compile("Polar diameter: " + arcseconds))
    expect("equatorial diameter", equator.description,
           re.compile("Equatorial diameter: " + arcseconds))

    strip = program.find("filler", "Jupiter and its moons, west on the left")
    moon = r"{} \({}\): (\d+\.\d Jupiter radii (west|east)|on the centre line), " \
           r"(within the disc's width|clear of the disc)\."
    sentence = " ".join(moon.format(name, numeral) for name, numeral in
                        [("Io", "I"), ("Europa", "II"), ("Ganymede", "III"), ("Callisto", "IV")])
    expect("strip", strip.description, re.compile(sentence))
    at_noon = strip.description

    desktop.step(">>")
    forward = program.find("push button", ">>")
    x, y, w, h = desktop.extents(forward)
    desktop.click(x + w // 2, y + h // 2)
    desktop.wait_for("the strip's new words", lambda: strip.description != at_noon)
    # Io one hour later stands 0.4250 radii west, over the disc.
    expect("strip after the step", strip.description,
           re.compile(r"Io \(I\): 0\.4 Jupiter radii west, within the disc's width\. .*"))
    expect("distance after the step", program.find("label", "4.621 AU") is not None, True)

    desktop.step("A minute of 61, Calculate: the warning is read")
    minute = program.find("text", "Minute")
    x, y, w, h = desktop.extents(minute)
    desktop.click(x + w // 2, y + h // 2)
    desktop.key("ctrl+a")
    desktop.type_text("61")
    desktop.key("Return")
    warning = program.wait_find("alert", "Warning")
    texts = [node.name for node in desktop.walk(warning) if node.getRoleName() == "label"]
    expect("warning text", "Invalid minute input (0-59)!" in texts, True)
    desktop.key("Return")
    program.wait_gone("alert", "Warning")

    desktop.step("Alt+E: the Events window's line of elongation")
    desktop.key("alt+e")
    events = program.wait_find("frame", "Moon Events")
    # The value itself is checked by the window's own tests; here it must be
    # in the name, where a screen reader reads it.
    line = desktop.wait_for("the line", lambda: [
        node for node in desktop.walk(events)
        if node.getRoleName() == "label" and "elongation" in node.name])[0]
    expect("elongation line", line.name, re.compile(
        "Jupiter's elongation from the Sun on January 15, 2000: \\d+°\\."))
finally:
    program.stop()

if failures:
    sys.exit(f"accessibility: {failures} check(s) failed")
print("accessibility: all checks passed")
