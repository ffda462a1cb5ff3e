#!/usr/bin/env python3
"""The real program driven the way assistive tools drive it: text is set
through AT-SPI's EditableText interface (as screen readers and voice control
do, with no key typed), and labels are read out by their accessible names.

One run in a throw-away HOME (made by run_e2e.sh):

1. Empty labels say nothing: their accessible name is empty and their
   description is still the control's name; inside a frame too (the print
   panel's size text, with the panel open), where the frame's caption is not
   read in their place.
2. The picture pattern box gets its text through EditableText; the file list
   follows each new pattern.
3. The add-type dialog's box gets a new pattern through EditableText, "Picture
   files" is toggled and OK pressed: the dialog takes the new text (not the
   "*.*" it opened with), closes, and the pattern is stored in its slot.

Usage: assistive_tools_test.py PROGRAM (run through run_e2e.sh).
"""

import configparser
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_fixtures  # noqa: E402
import pyatspi  # noqa: E402
from e2e_atspi import (Checks, Failure, Program, run_test, children, controls_in,  # noqa: E402
                       do_action, eventually, has_state, name_of, set_text, text_of, wait_equal,
                       wait_for)

EMPTY_LABELS = ["Label1", "selected", "Label2"]
ADDED_PATTERN = "*.tga"


def names_matching(suffix="", prefix=""):
    names = [name for name, _, _ in e2e_fixtures.PICTURES] + list(e2e_fixtures.OTHER_FILES)
    chosen = [n for n in names if n.lower().startswith(prefix) and n.lower().endswith(suffix)]
    return sorted(chosen, key=str.casefold)


def stored_settings():
    path = os.path.join(os.environ["XDG_CONFIG_HOME"], "Pictavo", "Pictavo.ini")
    parser = configparser.ConfigParser(interpolation=None)
    if not parser.read(path, encoding="utf-8") or not parser.has_section("Settings"):
        raise Failure(f"no [Settings] in {path}")
    return dict(parser["Settings"])


def check_empty_labels(app, checks):
    for description in EMPTY_LABELS:
        label = app.control(description)
        checks.equal(label.getRoleName(), "label", f"{description} role")
        checks.equal(name_of(label), "", f"accessible name of the empty label {description}")
    checks.equal(app.name("Label4"), "View Timer", "a label with a caption keeps it as its name")

    do_action(app.control("Command2"), "Press")  # More: the print panel, no picture shown
    wait_for("the print panel", lambda: has_state(app.control("Frame1"), pyatspi.STATE_SHOWING))
    checks.equal(name_of(app.control("Frame1")), "Print Options", "the panel's caption")
    checks.equal(name_of(app.control("Label3")), "",
                 "accessible name of the empty label Label3 inside the panel")
    do_action(app.control("Command3(1)"), "Press")  # Hide


def check_pattern_box(app, checks):
    combo = app.control("Combo1")
    for pattern, expected in [("s*.bmp", names_matching(".bmp", "s")),
                              ("*.txt", names_matching(".txt")),
                              (e2e_fixtures.PATTERN, names_matching(".bmp"))]:
        set_text(combo, pattern)
        wait_equal(f"Combo1 after setting {pattern!r}", lambda: text_of(combo), pattern)
        listed = eventually(lambda: app.list_items("File1"), expected)
        checks.equal(listed, expected, f"files listed after the pattern box was set to {pattern!r}")


def describe_windows(app, skip):
    """What the program's other windows say (a message box has no described controls)."""
    def names(acc):
        own = [name_of(acc)] if name_of(acc) else []
        return own + [n for child in children(acc) for n in names(child)]

    return "; ".join(repr(names(window)) for window in app.showing_windows() if window != skip)


def dialog_controls(dialog):
    found = controls_in(dialog)
    return found if "Command1" in found else None


def check_add_type_dialog(app, checks):
    do_action(app.control("ADDIT"), "Press")
    dialog = app.wait_other_window("the add-type dialog", "Pictavo")
    controls = wait_for("the add-type dialog's controls", lambda: dialog_controls(dialog))
    box = controls["Text1"]
    checks.equal(text_of(box), "*.*", "the add-type dialog's box when it opens")
    set_text(box, ADDED_PATTERN)
    wait_equal("the add-type dialog's box after setting it", lambda: text_of(box), ADDED_PATTERN)
    do_action(controls["Option2"], "Toggle")
    do_action(controls["Command1"], "Press")
    try:
        wait_for("the add-type dialog to close after OK",
                 lambda: dialog not in app.showing_windows(), timeout=3.0)
    except Failure:
        raise Failure(f"OK did not take {ADDED_PATTERN!r}; on screen: "
                      f"{describe_windows(app, app.window)}") from None
    type1 = eventually(lambda: stored_settings().get("type1"), ADDED_PATTERN)
    checks.equal(type1, ADDED_PATTERN, "slot Type1 after OK")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: assistive_tools_test.py PROGRAM")
    checks = Checks()
    with Program(sys.argv[1], ["main"]) as app:
        check_empty_labels(app, checks)
        check_pattern_box(app, checks)
        check_add_type_dialog(app, checks)
        do_action(app.control("Exit"), "Press")
        code = app.wait_exit(5.0)
        checks.equal(code, 0, "exit code after Exit")
    checks.equal(stored_settings().get("lastpattern"), e2e_fixtures.PATTERN,
                 "the pattern stored at exit is the one last set through EditableText")
    checks.raise_if_failed("assistive tools")
    print("assistive tools: all checks passed")


if __name__ == "__main__":
    run_test(main)
