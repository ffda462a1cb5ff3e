#!/usr/bin/env python3
"""The main window of the real program, seen and driven through AT-SPI.

Three runs in one throw-away HOME (made by run_e2e.sh), each started with
"main", which opens the main window at once:

1. A first start: the controls are there, say what they are and are enabled
   as they should be; the Pictures folder is listed with "*.bmp"; a click on a
   picture shows its path and size; "Timer up" counts to 3; the pattern is
   changed to "*.*" from its drop-down list; Exit ends the program and leaves
   folder, view timer, viewer, pattern and picture-box size in the settings.
2. A second start, with the desktop's Pictures folder moved elsewhere so that
   only the settings can bring the old folder back: folder, pattern, view
   timer and picture-box size are restored; "Text Files" switches to the text
   viewer; Exit stores it.
3. A third start comes back in the text viewer.

Usage: main_window_smoke_test.py PROGRAM (run through run_e2e.sh).
"""

import os
import sys

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_fixtures  # noqa: E402
from e2e_atspi import (Checks, Failure, Program, run_test, action_names, click,  # noqa: E402
                       do_action, eventually, extents, has_state, name_of,
                       take_screenshot, text_of, wait_equal, wait_for)
from e2e_settings import check_settings  # noqa: E402

TWIPS_PER_PIXEL = 15  # Xvfb runs at 96 DPI
PICTURE_BORDER = 4  # pixels that a picture box's border adds to the picture

KNOWN_ISSUES = {}

# Description (control name), accessible name, enabled at first start.
PUSH_BUTTONS = [
    ("Start", "Start", True),
    ("Stop1", "Stop", False),
    ("Pause", "Pause", False),
    ("Back", "Go Back", False),
    ("Delete", "Delete", True),
    ("Command1(2)", "Rename", True),
    ("Skip", "Skip", True),
    ("Command1(3)", "Full Screen", True),
    ("Help", "Help", True),
    ("Command1(6)", "Edit", True),
    ("ADDIT", "Add to file type", True),
    ("Command2", "More", True),
    ("Exit", "Exit", True),
    # Arrow buttons: the caption is one symbol, so the name says what they do.
    ("Command1(0)", "Narrower", True),
    ("Command1(1)", "Wider", True),
    ("Command1(5)", "Shorter", True),
    ("Command1(4)", "Taller", True),
    ("Timeup", "Timer up", True),
    ("Timedown", "Timer down", True),
]
RESIZE_BUTTONS = ["Command1(0)", "Command1(1)", "Command1(3)", "Command1(4)", "Command1(5)"]


def enabled(acc):
    return has_state(acc, pyatspi.STATE_ENABLED) and has_state(acc, pyatspi.STATE_SENSITIVE)


def checked(acc):
    return has_state(acc, pyatspi.STATE_CHECKED)


def showing(acc):
    return has_state(acc, pyatspi.STATE_SHOWING)


def matching_names(pattern_suffix=None):
    names = [name for name, _, _ in e2e_fixtures.PICTURES] + list(e2e_fixtures.OTHER_FILES)
    if pattern_suffix:
        names = [n for n in names if n.lower().endswith(pattern_suffix)]
    # The file list is in natural order, letter case aside; these names hold
    # no numbers that would order differently.
    return sorted(names, key=str.casefold)


def pick_pattern(app, combo_name, pattern):
    """Opens the pattern box's drop-down list and clicks an entry with the pointer."""
    combo = app.control(combo_name)
    do_action(combo, "ShowMenu")
    popup = wait_for("the drop-down list to open",
                     lambda: next((c for c in combo if c.getRole() == pyatspi.ROLE_LIST
                                   and showing(c) and extents(c)[2] > 0), None))
    entry = next((c for c in popup if name_of(c) == pattern), None)
    if entry is None:
        raise Failure(f"{combo_name}'s list has no {pattern!r}: "
                      f"{[name_of(c) for c in popup]}")
    click(entry)
    wait_equal(f"{combo_name} after picking {pattern!r}", lambda: text_of(combo), pattern)


def first_run(program, checks, pictures):
    print("run 1: first start")
    with Program(program, ["main"]) as app:
        checks.expect(app.app.name.lower() == "pictavo",
                      f"application name: expected 'pictavo' in any case, got {app.app.name!r}")
        checks.expect(app.window.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW),
                      f"main window role: expected frame, got {app.window.getRoleName()!r}")

        for description, name, is_enabled in PUSH_BUTTONS:
            button = app.control(description)
            checks.equal(button.getRoleName(), "push button", f"{description} role")
            checks.equal(name_of(button), name, f"{description} name")
            checks.equal(enabled(button), is_enabled, f"{name} enabled")
            if is_enabled:
                checks.expect("Press" in action_names(button), f"{name} offers no Press action")

        for description, name, is_checked in [("Option1", "Text Files", False),
                                              ("Option2", "Picture Files", True)]:
            option = app.control(description)
            checks.equal(name_of(option), name, f"{description} name")
            checks.equal(checked(option), is_checked, f"{name} checked")
            checks.equal(option.getRoleName(), "radio button", f"{name} role")

        checks.equal(app.name("Label4"), "View Timer", "Label4")
        checks.equal(app.control("Label4").getRoleName(), "label", "Label4 role")
        checks.equal(app.name("seconds"), "2", "view timer at first start")
        checks.equal(text_of(app.control("Combo1")), e2e_fixtures.PATTERN, "picture pattern")
        checks.expect(not showing(app.control("Combo2")), "the text pattern box is showing")
        bmps = matching_names(e2e_fixtures.PATTERN.lstrip("*"))
        checks.equal(eventually(lambda: app.list_items("File1"), bmps), bmps,
                     f"files listed with {e2e_fixtures.PATTERN}")

        # A click on a picture shows it at its natural size.
        name, width, height = e2e_fixtures.PICTURES[0]
        click(app.list_item("File1", name))
        wait_equal("the 'selected' label after the click", lambda: app.name("selected"),
                   os.path.join(pictures, name))
        checks.equal(app.name("Label1"), f"Actual image size {width} X {height}", "Label1")
        box = (width + PICTURE_BORDER, height + PICTURE_BORDER)
        checks.equal(extents(app.picture_box())[2:], box, "Image1 size in pixels")
        screenshot = os.environ.get("PICTAVO_E2E_SCREENSHOT")
        if screenshot:
            take_screenshot(screenshot)

        do_action(app.control("Timeup"), "Press")
        wait_equal("the view timer after Timer up", lambda: app.name("seconds"), "3")

        pick_pattern(app, "Combo1", "*.*")
        wait_equal("files listed with *.*", lambda: app.list_items("File1"), matching_names())
        checks.expect(app.name("selected") in ("", "selected"),
                      f"the 'selected' label still reads {app.name('selected')!r} after the "
                      "pattern changed")

        app.press_exit("run 1")

    check_settings(checks, os.environ["XDG_CONFIG_HOME"], {
        "LastPath": pictures,
        "Seconds": "3",
        "LastWindow": "1",
        "LastPattern": "*.*",
        "ImageWidth": str(box[0] * TWIPS_PER_PIXEL),
        "ImageHeight": str(box[1] * TWIPS_PER_PIXEL),
    }, "after run 1")
    return box


def move_desktop_pictures_folder():
    """Points the desktop's Pictures folder at another folder with another
    picture, which a start without stored settings would list."""
    home = os.environ["HOME"]
    elsewhere = os.path.join(home, "Elsewhere")
    e2e_fixtures.write_pictures(elsewhere, [("elsewhere.bmp", 8, 8)])
    with open(os.path.join(os.environ["XDG_CONFIG_HOME"], "user-dirs.dirs"), "w") as f:
        f.write('XDG_PICTURES_DIR="$HOME/Elsewhere"\n')


def switch_to_text_viewer(app, checks):
    """Selects "Text Files" the way a screen reader does, with its Toggle action."""
    option = app.control("Option1")
    text_files = matching_names(".txt")
    do_action(option, "Toggle")
    try:
        wait_equal("files listed after toggling Text Files",
                   lambda: app.list_items("File1"), text_files, timeout=2.0)
        switched = True
    except Failure:
        switched = False
    checks.expect(switched, "the Toggle action on Text Files does not switch to the text viewer")


def second_run(program, checks, box):
    print("run 2: settings restored, switch to the text viewer")
    with Program(program, ["main"]) as app:
        everything = matching_names()
        checks.equal(eventually(lambda: app.list_items("File1"), everything), everything,
                     "files listed after restart")
        checks.equal(text_of(app.control("Combo1")), "*.*", "picture pattern after restart")
        checks.equal(app.name("seconds"), "3", "view timer after restart")
        checks.expect(checked(app.control("Option2")), "Picture Files is not checked")
        checks.equal(extents(app.picture_box())[2:], box, "Image1 size after restart")
        open_folder = [name_of(i).strip() for i in app.control("Dir1")
                       if has_state(i, pyatspi.STATE_SELECTED)]
        checks.equal(open_folder, ["Pictures"], "folder selected in Dir1")

        switch_to_text_viewer(app, checks)
        checks.expect(checked(app.control("Option1")), "Text Files is not checked")
        checks.expect(not checked(app.control("Option2")), "Picture Files is still checked")
        checks.expect(showing(app.control("Combo2")), "the text pattern box is not showing")
        checks.expect(not showing(app.control("Combo1")), "the picture pattern box is showing")
        checks.equal(text_of(app.control("Combo2")), "*.txt", "text pattern")
        checks.expect(not enabled(app.control("Command1(6)")), "Edit is enabled for text")
        for description in RESIZE_BUTTONS:
            checks.expect(not enabled(app.control(description)),
                          f"{app.name(description)} is enabled for text")
        app.press_exit("run 2")

    check_settings(checks, os.environ["XDG_CONFIG_HOME"],
                   {"LastWindow": "2", "LastPattern": "*.txt", "Seconds": "3"}, "after run 2")


def third_run(program, checks):
    print("run 3: back in the text viewer")
    with Program(program, ["main"]) as app:
        checks.expect(checked(app.control("Option1")), "Text Files is not checked after restart")
        checks.expect(showing(app.control("Combo2")), "the text pattern box is not showing")
        checks.equal(text_of(app.control("Combo2")), "*.txt", "text pattern after restart")
        texts = matching_names(".txt")
        checks.equal(eventually(lambda: app.list_items("File1"), texts), texts,
                     "files listed in the text viewer after restart")
        app.press_exit("run 3")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: main_window_smoke_test.py PROGRAM")
    program = sys.argv[1]
    pictures = os.environ["PICTAVO_E2E_PICTURES"]
    config_home = os.environ["XDG_CONFIG_HOME"]
    if os.path.exists(os.path.join(config_home, "Pictavo")):
        raise Failure("the settings folder exists before the first start")

    checks = Checks(KNOWN_ISSUES)
    box = first_run(program, checks, pictures)
    move_desktop_pictures_folder()
    second_run(program, checks, box)
    third_run(program, checks)
    checks.raise_if_failed("main window")
    print("main window: all checks passed")


if __name__ == "__main__":
    run_test(main)
