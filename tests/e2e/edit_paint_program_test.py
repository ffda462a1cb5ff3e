#!/usr/bin/env python3
"""Edit with no paint program stored, as a new user meets it, driven through
AT-SPI in a throw-away HOME (made by run_e2e.sh).

A folder "Programs" in HOME holds a paint program (a shell script that writes
its arguments to a file) and a plain file. The user clicks a picture whose
name has a space and capitals, presses Edit, answers OK to the question,
types the folder's path in the file dialog and presses Open, sees the program
and not the plain file, clicks the program and presses Open. The program must
then run with the picture's real path as its one argument, and Exit must leave
the program's path in the setting "Paint".

Usage: edit_paint_program_test.py PROGRAM (run through run_e2e.sh).
"""

import os
import stat
import sys

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_atspi import (Checks, Failure, Program, run_test, action_names, children, click,  # noqa: E402
                       do_action, eventually, find, has_state, name_of, showing_window, text_of,
                       wait_equal, wait_for)
from e2e_settings import check_settings  # noqa: E402

PICTURE = "Tall Tree.bmp"
PAINT = "paint.sh"
PLAIN_FILE = "readme.txt"


def write_paint_program(folder, arguments_file):
    """A program that writes how many arguments it got, then each on a line."""
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, PAINT)
    with open(path, "w") as f:
        f.write("#!/bin/sh\n"
                "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; }"
                f" > '{arguments_file}.part'\n"
                f"mv '{arguments_file}.part' '{arguments_file}'\n")
    os.chmod(path, stat.S_IRWXU)
    with open(os.path.join(folder, PLAIN_FILE), "w") as f:
        f.write("Not a program.\n")
    return path


def button(window, name):
    found = find(window, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == name)
    if found is None:
        raise Failure(f"{window.name!r} has no button {name!r}")
    return found


def press_when_enabled(window, name):
    """A disabled button offers no Press action; waits until it does."""
    target = button(window, name)
    wait_for(f"{name!r} to be enabled", lambda: "Press" in action_names(target))
    do_action(target, "Press")


def file_entries(dialog):
    """The entries of the dialog's file view on screen, by the cells that show them."""
    view = find(dialog, lambda a: a.getRole() in (pyatspi.ROLE_TREE, pyatspi.ROLE_LIST)
                and a.name == "Files" and has_state(a, pyatspi.STATE_SHOWING))
    if view is None:
        raise Failure("the file dialog shows no file view")
    return {name_of(cell): cell for cell in children(view)
            if cell.getRole() in (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM)}


def pick_program(app, checks, programs_folder):
    dialog = wait_for("the file dialog", lambda: showing_window(app, pyatspi.ROLE_DIALOG))
    checks.equal(dialog.name, "Pictavo", "file dialog title")
    file_name = find(dialog, lambda a: a.getRole() == pyatspi.ROLE_TEXT and a.name == "File name:")
    if file_name is None:
        raise Failure("the file dialog has no 'File name:' field")

    file_name.queryEditableText().setTextContents(programs_folder)
    press_when_enabled(dialog, "Open")
    listed = eventually(lambda: PAINT in file_entries(dialog), True)
    entries = file_entries(dialog)
    checks.expect(listed, f"{PAINT} is not listed in {programs_folder}: {sorted(entries)}")
    checks.expect(PLAIN_FILE not in entries, f"the plain file {PLAIN_FILE} is listed")
    if not listed:
        return False

    click(entries[PAINT])
    wait_equal("the file name after the click", lambda: text_of(file_name), PAINT)
    press_when_enabled(dialog, "Open")
    wait_for("the file dialog to close", lambda: showing_window(app, pyatspi.ROLE_DIALOG) is None)
    return True


def read_arguments(path):
    """The arguments the paint program got, or None before it has run."""
    if not os.path.exists(path):
        return None
    with open(path) as f:
        lines = f.read().splitlines()
    return lines[1:] if lines and lines[0] == str(len(lines) - 1) else ["<bad count>"] + lines


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: edit_paint_program_test.py PROGRAM")
    home = os.environ["HOME"]
    picture = os.path.join(os.environ["PICTAVO_E2E_PICTURES"], PICTURE)
    programs_folder = os.path.join(home, "Programs")
    arguments_file = os.path.join(home, "paint-arguments.txt")
    paint = write_paint_program(programs_folder, arguments_file)

    checks = Checks()
    with Program(sys.argv[1], args=["main"]) as app:
        click(app.list_item("File1", PICTURE))
        wait_equal("the 'selected' label after the click", lambda: app.name("selected"),
                   picture)

        do_action(app.control("Command1(6)"), "Press")
        question = wait_for("the question for a paint program",
                            lambda: showing_window(app, pyatspi.ROLE_ALERT))
        checks.equal(name_of(question), "Pictavo", "question title")
        do_action(button(question, "OK"), "Press")

        if pick_program(app, checks, programs_folder):
            started = eventually(lambda: read_arguments(arguments_file), [picture], timeout=10.0)
            checks.equal(started, [picture], "the paint program's arguments")
        app.press_exit("after Edit")

    check_settings(checks, os.environ["XDG_CONFIG_HOME"], {"Paint": paint}, "after Edit")
    checks.raise_if_failed("Edit")
    print("Edit: all checks passed")


if __name__ == "__main__":
    run_test(main)
