#!/usr/bin/env python3
"""Zooming the full-screen view of the real program, seen through AT-SPI.

One run in a throw-away HOME (made by run_e2e.sh), started with a picture
larger than the screen (1600 x 1200 on Xvfb's 1280 x 1024):

1. Full Screen shows the picture fitted; its picture box says so in its
   accessible description ("Fitted, 80 %").
2. A double click with the pointer on the picture zooms it to 100 %: the
   description reads "100 %".
3. Another double click fits it again; Esc returns to the main window, which
   still tells the picture's own size.

Usage: zoom_full_screen_test.py PROGRAM (run through run_e2e.sh).
"""

import os
import sys

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_fixtures  # noqa: E402
from e2e_atspi import (Failure, Program, do_action, extents, fresh, name_of,  # noqa: E402
                       run_test, take_screenshot, wait_equal, wait_for)

PICTURE = ("Large.bmp", 1600, 1200)
ESCAPE_KEYSYM = 0xFF1B


def description_of(acc):
    return fresh(acc).description


def double_click(acc, fx=0.5, fy=0.5):
    """A double click with the pointer at a point of a control on screen."""
    x, y, width, height = extents(acc)
    if width <= 0 or height <= 0:
        raise Failure(f"cannot double-click {acc.name!r}: it has no area on screen")
    pyatspi.Registry.generateMouseEvent(x + int(width * fx), y + int(height * fy), "b1d")


def main():
    program = sys.argv[1]
    folder = os.path.join(os.environ["HOME"], "Zoom")
    e2e_fixtures.write_pictures(folder, [PICTURE])
    # The one-time notice about the help key has been seen already.
    config = os.path.join(os.environ["XDG_CONFIG_HOME"], "Pictavo")
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, "Pictavo.ini"), "w", encoding="utf-8") as f:
        f.write("[Content]\nShowHelp=1\n")
    name, width, height = PICTURE
    size_text = f"Actual image size {width} X {height}"

    with Program(program, [os.path.join(folder, name)]) as app:
        wait_equal("the picture opened", lambda: app.name("Label1"), size_text, timeout=10)
        do_action(app.control("Command1(3)"), "Press")
        window = app.wait_other_window("the full-screen view", "Full screen")
        image = app.picture_box(window=window)
        wait_equal("the level before zooming", lambda: description_of(image), "Fitted, 80 %")

        double_click(image, 0.3, 0.6)
        wait_equal("the level after a double click", lambda: description_of(image), "100 %")
        screenshot = os.environ.get("PICTAVO_E2E_SCREENSHOT")
        if screenshot:
            take_screenshot(screenshot)
        x, y, w, h = extents(image)
        if (w, h) != (1280, 1024):
            raise Failure(f"the zoomed picture covers {w} x {h} at {x}, {y}, not the screen")

        double_click(image)
        wait_equal("the level after a second double click", lambda: description_of(image),
                   "Fitted, 80 %")
        pyatspi.Registry.generateKeyboardEvent(ESCAPE_KEYSYM, None, pyatspi.KEY_SYM)
        wait_for("the main window again", lambda: not any(
            name_of(w) == "Full screen" for w in app.showing_windows()))
        wait_equal("the size label", lambda: app.name("Label1"), size_text)
        app.press_exit("zoom")


if __name__ == "__main__":
    run_test(main)
