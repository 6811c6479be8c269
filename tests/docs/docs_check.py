#!/usr/bin/env python3
"""Checks the README and the pages under docs/ as a reader follows them:

- every relative link and picture points at a file of the source tree, and a
  link with #anchor into a Markdown file at one of its headings, as GitHub
  makes their anchors;
- the README stays a landing page: at most 220 lines (about 200 aimed at);
- with the program: docs/command-line.md has a heading for every option that
  the program's --help prints, and names no option that --help does not (a
  renamed or dropped option is caught in both); every option the manual page
  names is there too; and the README links to that page.

Usage: docs_check.py SOURCE_FOLDER [PROGRAM]"""

import os
import re
import subprocess
import sys
import tempfile
import unicodedata
from urllib.parse import unquote

README_MOST_LINES = 220
LONG_OPTION = re.compile(r"(?<![\w-])--[a-z][a-z0-9-]*")
SHORT_OPTION = re.compile(r"(?<![\w-])-[a-z](?![\w-])")
# [text](target "title") or ![alt](target), the text holding [brackets] once.
INLINE_LINK = re.compile(r"(!?)\[(?:[^\[\]]|\[[^\]]*\])*\]"
                         r"\(\s*<?([^)\s>]*)>?(?:\s+\"[^\"]*\")?\s*\)")

failures = []


def fail(text):
    failures.append(text)
    print("FAIL:", text)


def prose_lines(text):
    """The lines outside fenced and indented code blocks, with their numbers."""
    fence = None
    indented = False
    previous_blank = True
    for number, line in enumerate(text.split("\n"), 1):
        stripped = line.strip()
        opening = re.match(r"^ {0,3}(`{3,}|~{3,})", line)
        if fence:
            closing = opening and opening.group(1)[0] == fence[0]
            if closing and len(opening.group(1)) >= len(fence):
                fence = None
            previous_blank = False
            continue
        if opening:
            fence = opening.group(1)
            continue
        indented = (bool(stripped) and line.startswith(("    ", "\t")) and
                    (previous_blank or indented))
        previous_blank = not stripped
        if not indented:
            yield number, line


def without_code_spans(line):
    return re.sub(r"(`+).*?\1", "", line)


def heading_text(markdown):
    text = re.sub(r"!\[([^\]]*)\]\([^)]*\)", r"\1", markdown)
    text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", text)
    text = re.sub(r"<[^>]+>", "", text)
    return text.replace("`", "").strip()


def slug(text):
    """GitHub's anchor of a heading: lower case, punctuation and symbols
    dropped (hyphens and underscores kept), each space a hyphen."""
    kept = "".join(c for c in text.lower()
                   if c in " -_" or unicodedata.category(c)[0] in "LNM")
    return kept.replace(" ", "-")


def headings(text):
    """The headings' texts in order, outside code blocks."""
    found = []
    for _, line in prose_lines(text):
        match = re.match(r"^ {0,3}(#{1,6})\s+(.*?)\s*#*\s*$", line)
        if match:
            found.append(heading_text(match.group(2)))
    return found


def anchors(text):
    seen = {}
    result = set()
    for heading in headings(text):
        base = slug(heading)
        count = seen.get(base, 0)
        seen[base] = count + 1
        result.add(base if count == 0 else f"{base}-{count}")
    return result


def link_targets(text):
    """(line number, target, is a picture) of every link and picture."""
    for number, line in prose_lines(text):
        line = without_code_spans(line)
        for match in INLINE_LINK.finditer(line):
            yield number, match.group(2), match.group(1) == "!"
        definition = re.match(r"^ {0,3}\[[^\]]+\]:\s*<?(\S+?)>?(\s|$)", line)
        if definition:
            yield number, definition.group(1), False
        for match in re.finditer(r"<(img|a)\s[^>]*?(src|href)=\"([^\"]*)\"", line):
            yield number, match.group(3), match.group(1) == "img"


def check_links(root, page):
    path = os.path.join(root, page)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    checked = 0
    for number, target, picture in link_targets(text):
        where = f"{page}:{number}: {target}"
        if re.match(r"^[a-zA-Z][a-zA-Z0-9+.-]*:", target) or target.startswith("//"):
            continue  # a web address
        checked += 1
        file_part, _, anchor = target.partition("#")
        file_part = unquote(file_part)
        resolved = (os.path.normpath(os.path.join(os.path.dirname(path), file_part))
                    if file_part else path)
        if os.path.commonpath([os.path.abspath(resolved), root]) != root:
            fail(f"{where} leaves the source tree")
            continue
        if not os.path.exists(resolved):
            fail(f"{where} points at no file")
            continue
        if picture and not os.path.isfile(resolved):
            fail(f"{where} is a picture that is not a file")
            continue
        if anchor:
            if not resolved.endswith(".md"):
                fail(f"{where} has an anchor into a file that is not Markdown")
                continue
            with open(resolved, encoding="utf-8") as f:
                if unquote(anchor) not in anchors(f.read()):
                    fail(f"{where}: no heading of {os.path.relpath(resolved, root)} "
                         "has that anchor")
    return checked


def help_text(program):
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   QT_QPA_PLATFORM="offscreen")
        out = subprocess.run([program, "--help"], capture_output=True, text=True, env=env,
                             timeout=60)
    if out.returncode != 0:
        fail(f"{program} --help ended with status {out.returncode}: {out.stderr.strip()}")
    return out.stdout


def check_command_line_page(root, program):
    with open(os.path.join(root, "docs", "command-line.md"), encoding="utf-8") as f:
        page = f.read()
    shown = help_text(program)
    in_help = set(LONG_OPTION.findall(shown))
    if not in_help:
        fail("--help names no option")
        return
    # An option is documented under a heading of its own; its anchor is
    # what the README and the other pages link to.
    documented = {option for heading in headings(page)
                  for option in LONG_OPTION.findall(heading) if heading.startswith("--")}
    named = set(LONG_OPTION.findall(page))
    for option in sorted(in_help - documented):
        fail(f"docs/command-line.md has no heading for {option}, which --help prints")
    for option in sorted(documented - in_help):
        fail(f"docs/command-line.md documents {option}, which --help does not print")
    for option in sorted(named - in_help - documented):
        fail(f"docs/command-line.md names {option}, which --help does not print")
    short_options = set(SHORT_OPTION.findall(shown)) - set(SHORT_OPTION.findall(page))
    for option in sorted(short_options):
        fail(f"docs/command-line.md does not name {option}, which --help prints")
    with open(os.path.join(root, "data", "sarvendo.1"), encoding="utf-8") as f:
        manual = f.read().replace("\\-", "-")
    for option in sorted(set(LONG_OPTION.findall(manual)) - documented):
        fail(f"docs/command-line.md has no heading for {option}, which the manual page names")
    check_manual_options(shown, manual)
    print(f"command-line page: {len(documented)} options, --help {len(in_help)}")


def help_forms(shown):
    """{option: the form of its value, "" for a flag} of --help's option list."""
    forms = {}
    for line in shown.split("\n"):
        match = re.match(r"^  (?:-[a-z], )?(--[a-z][a-z0-9-]*)(?: (\S+))?(?:  |$)", line)
        if match:
            forms[match.group(1)] = match.group(2) or ""
    return forms


def manual_forms(manual):
    """The same of the manual page's OPTIONS section, its escapes undone."""
    section = manual.split("\n.SH OPTIONS\n", 1)[-1].split("\n.SH ", 1)[0]
    forms = {}
    for match in re.finditer(r"^\.TP\n\.(?:BI|BR?) (.*)$", section, re.M):
        words = match.group(1)
        option = LONG_OPTION.findall(words)
        if not option:
            continue
        form = re.search(r'" ([^"]*)"$', words) if words.startswith(option[0]) else None
        text = form.group(1) if form else ""
        for escape, plain in (("\\(+-", "\u00b1"), ("\\fR", ""), ("\\fP", "")):
            text = text.replace(escape, plain)
        forms[option[0]] = text
    return forms


def check_manual_options(shown, manual):
    """Every option of --help listed in the manual page with the same form,
    and no other: the option table is the one source of both."""
    in_help = help_forms(shown)
    in_manual = manual_forms(manual)
    for option in sorted(set(in_help) | set(in_manual)):
        if option not in in_manual:
            fail(f"the manual page's OPTIONS do not list {option}, which --help prints")
        elif option not in in_help:
            fail(f"the manual page's OPTIONS list {option}, which --help does not print")
        elif in_help[option] != in_manual[option]:
            fail(f"the manual page writes {option} {in_manual[option]!r}, "
                 f"--help {option} {in_help[option]!r}")
    print(f"manual page: {len(in_manual)} options as --help writes them")


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    root = os.path.abspath(sys.argv[1])
    pages = ["README.md"] + sorted(
        os.path.join("docs", name) for name in os.listdir(os.path.join(root, "docs"))
        if name.endswith(".md"))
    for page in pages:
        print(f"{page}: {check_links(root, page)} relative links and pictures")

    with open(os.path.join(root, "README.md"), encoding="utf-8") as f:
        readme = f.read()
    lines = readme.count("\n") + (0 if readme.endswith("\n") else 1)
    if lines > README_MOST_LINES:
        fail(f"README.md has {lines} lines, more than {README_MOST_LINES}")
    print(f"README.md: {lines} lines")
    if not any(target.partition("#")[0] == "docs/command-line.md"
               for _, target, _ in link_targets(readme)):
        fail("README.md does not link to docs/command-line.md")

    if len(sys.argv) == 3:
        check_command_line_page(root, sys.argv[2])
    if failures:
        print(f"{len(failures)} failures")
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
