#!/usr/bin/env python3
"""File names that are not UTF-8, in the real program, seen through AT-SPI.

A folder whose own name holds a Latin-1 byte ("Fot\\xF3s") holds three pictures
of different sizes: "Caf\\xE9.bmp" in Latin-1, its UTF-8 lookalike spelled with
a backslash (the same readable name), and the name with U+FFFD that a lossy
decoding would make of the first. Two runs:

1. Started with the Latin-1 picture's bytes as its argument, as a file manager
   passes them: the three are listed by their readable names, the named one is
   shown, a click on each shows that one; Exit stores the folder.
2. Started with "main": the folder comes back from the settings.

Usage: foreign_names_test.py PROGRAM (run through run_e2e.sh).
"""

import os
import sys
import urllib.parse

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_fixtures  # noqa: E402
from e2e_atspi import (Checks, Program, children, click, eventually, has_state,  # noqa: E402
                       name_of, run_test, take_screenshot, wait_equal, wait_for)
from e2e_settings import check_settings  # noqa: E402

FOLDER = b"Fot\xf3s"
FOREIGN = (b"Caf\xe9.bmp", 40, 30)
LOOKALIKE = (b"Caf\\xE9.bmp", 50, 30)
REPLACED = ("Caf\ufffd.bmp".encode(), 60, 30)


def readable(name):
    """How the program shows a name: each byte that is not UTF-8 as \\xNN."""
    text = name.decode("utf-8", errors="surrogateescape")
    return "".join(f"\\x{ord(c) - 0xDC00:02X}" if 0xDC80 <= ord(c) <= 0xDCFF else c
                   for c in text)


def size_text(width, height):
    return f"Actual image size {width} X {height}"


def show_each(app, checks):
    """A click on each row shows that row's picture: the two rows that read
    the same are two files."""
    rows = [item for item in children(app.control("File1"))
            if item.getRole() == pyatspi.ROLE_LIST_ITEM]
    sizes = set()
    for row in rows:
        before = app.name("Label1")
        was_selected = has_state(row, pyatspi.STATE_SELECTED)
        click(row)
        if not was_selected:
            wait_for(f"another picture after the click on {name_of(row)!r}",
                     lambda: app.name("Label1") != before)
        sizes.add(app.name("Label1"))
    checks.equal(sorted(sizes), sorted(size_text(w, h) for _, w, h in
                                       (FOREIGN, LOOKALIKE, REPLACED)),
                 "the sizes shown by a click on each row")


def main():
    program = sys.argv[1]
    home = os.environ["HOME"].encode()
    folder = home + b"/" + FOLDER
    os.makedirs(folder)
    for name, width, height in (FOREIGN, LOOKALIKE, REPLACED):
        with open(folder + b"/" + name, "wb") as f:
            f.write(e2e_fixtures.bmp_bytes(width, height))
    listed = sorted(readable(name) for name, _, _ in (FOREIGN, LOOKALIKE, REPLACED))
    checks = Checks()

    print("run 1: opened from the file manager")
    with Program(program, [folder + b"/" + FOREIGN[0]]) as app:
        checks.equal(sorted(eventually(lambda: app.list_items("File1"), listed)), listed,
                     "files listed")
        wait_equal("the 'selected' label", lambda: app.name("selected"),
                   readable(folder + b"/" + FOREIGN[0]))
        checks.equal(app.name("Label1"), size_text(*FOREIGN[1:]), "the picture opened")
        screenshot = os.environ.get("PICTAVO_E2E_SCREENSHOT")
        if screenshot:
            take_screenshot(screenshot)
        show_each(app, checks)
        app.press_exit("run 1")
    # Stored as a file address: the byte that is not UTF-8 percent-encoded.
    check_settings(checks, os.environ["XDG_CONFIG_HOME"],
                   {"LastPath": "file://" + urllib.parse.quote_from_bytes(folder, safe="/")},
                   "after run 1")

    print("run 2: the folder comes back")
    with Program(program, ["main"]) as app:
        checks.equal(sorted(eventually(lambda: app.list_items("File1"), listed)), listed,
                     "files listed after restart")
        show_each(app, checks)
        app.press_exit("run 2")
    checks.raise_if_failed("foreign names")


if __name__ == "__main__":
    run_test(main)
