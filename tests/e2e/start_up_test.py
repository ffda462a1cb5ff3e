#!/usr/bin/env python3
"""The start-up of the real program, seen and driven through AT-SPI.

The program and its resources are copied into a folder whose name holds a
space, as an installed program may lie. Three runs in one throw-away HOME
(made by run_e2e.sh, with a stand-in default web browser):

1. Started with nothing: the start-up screen shows its labels and buttons,
   installs the symbol font into the user's fonts folder, stores the
   program's folder and the browser; Visit Our Site opens the web site in the
   browser; Continue opens the main window, whose Help button opens the help
   page, its path one argument; Exit ends the program.
2. Started with a picture's path (a name with a space): the main window opens
   at once on that picture, in the picture viewer with its pattern.
3. Started with nothing, Exit on the start-up screen ends the program at once
   and saves none of the main window's settings.

Usage: start_up_test.py PROGRAM (run through run_e2e.sh).
"""

import configparser
import os
import shutil
import sys

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_fixtures  # noqa: E402
from e2e_atspi import (Checks, Program, run_test, do_action, eventually, has_state,  # noqa: E402
                       name_of, take_screenshot, text_of, wait_equal, wait_for)

RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
SITE = "https://pictavo.example/"


def install_program(program, home):
    """Copies the program and its resources into a folder with a space."""
    folder = os.path.join(home, "Pictavo Program")
    os.makedirs(folder)
    shutil.copy2(program, os.path.join(folder, "pictavo"))
    for name in os.listdir(RESOURCES):
        if os.path.isfile(os.path.join(RESOURCES, name)):
            shutil.copy2(os.path.join(RESOURCES, name), folder)
    return folder


def read_ini(config_home):
    path = os.path.join(config_home, "Pictavo", "Pictavo.ini")
    parser = configparser.ConfigParser(interpolation=None)
    if os.path.isfile(path):
        parser.read(path, encoding="utf-8")
    return parser


def showing(acc):
    return has_state(acc, pyatspi.STATE_SHOWING)


def browser_calls_after(home, count, what):
    return wait_for(what, lambda: (lambda calls: calls if len(calls) > count else None)(
        e2e_fixtures.browser_calls(home)))


def first_run(program, folder, home, checks):
    print("run 1: the start-up screen, Visit Our Site, Continue, Help")
    with Program(program, window_title="", ready_control="Contin") as app:
        checks.equal(app.name("lblCompanyProduct"), "Oxlin Software", "lblCompanyProduct")
        checks.equal(app.name("lbName"), "Pictavo", "lbName")
        checks.equal(app.name("lblVersion"), "Version 2.1.02", "lblVersion")
        checks.equal(app.name("Label1"), "The fastest and easiest way to view your digital "
                     "camera photos, clipart, and text files.", "Label1")
        for description, name in [("Command1", "Exit"), ("Visit", "Visit Our Site"),
                                  ("Contin", "Continue")]:
            checks.equal(app.name(description), name, f"{description} name")
        checks.equal(eventually(lambda: has_state(app.control("Contin"), pyatspi.STATE_FOCUSED),
                                True), True, "Continue has the focus")
        screenshot = os.environ.get("PICTAVO_E2E_SCREENSHOT")
        if screenshot:
            take_screenshot(screenshot)

        fonts = os.path.join(os.environ["XDG_DATA_HOME"], "fonts", "WingDing.ttf")
        with open(os.path.join(folder, "WingDing.ttf"), "rb") as shipped:
            expected_font = shipped.read()
        installed_font = open(fonts, "rb").read() if os.path.isfile(fonts) else None
        checks.expect(installed_font == expected_font, f"the font was not installed at {fonts}")
        content = read_ini(os.environ["XDG_CONFIG_HOME"])
        checks.equal(content.get("Content", "AppPath", fallback=None), folder, "AppPath")
        checks.equal(content.get("Content", "Help", fallback=None),
                     os.path.join(home, "bin", "web-browser"), "the cached browser")

        do_action(app.control("Visit"), "Press")
        calls = browser_calls_after(home, 0, "the browser to open the web site")
        checks.equal(calls, [[SITE]], "the browser's arguments for Visit Our Site")

        do_action(app.control("Contin"), "Press")
        app.attach("Pictavo", "Exit")
        checks.expect(showing(app.window), "the main window is not showing after Continue")
        do_action(app.control("Help"), "Press")
        calls = browser_calls_after(home, 1, "the browser to open the help page")
        checks.equal(calls[1:], [[os.path.join(folder, "Viewer.htm")]],
                     "the browser's arguments for Help")

        do_action(app.control("Exit"), "Press")
        checks.equal(app.wait_exit(5.0), 0, "exit code after Exit")


def second_run(program, checks):
    pictures = os.environ["PICTAVO_E2E_PICTURES"]
    name, width, height = e2e_fixtures.PICTURES[1]
    path = os.path.join(pictures, name)
    assert " " in name, "the picture's name should hold a space"
    print(f"run 2: started with {path!r}")
    with Program(program, [path]) as app:
        wait_equal("the shown file", lambda: app.name("selected"), path, timeout=10.0)
        checks.equal(app.name("Label1"), f"Actual image size {width} X {height}", "Label1")
        checks.expect(has_state(app.control("Option2"), pyatspi.STATE_CHECKED),
                      "Picture Files is not checked")
        checks.equal(text_of(app.control("Combo1")), "*.bmp", "picture pattern")
        bmps = sorted((n for n, _, _ in e2e_fixtures.PICTURES if n.endswith(".bmp")),
                      key=str.casefold)
        checks.equal(eventually(lambda: [name_of(i) for i in app.control("File1")
                                         if i.getRole() == pyatspi.ROLE_LIST_ITEM], bmps),
                     bmps, "files listed")
        do_action(app.control("Exit"), "Press")
        checks.equal(app.wait_exit(5.0), 0, "exit code after Exit")
    stored = read_ini(os.environ["XDG_CONFIG_HOME"])
    checks.equal(stored.get("Settings", "LastPath", fallback=None), pictures,
                 "LastPath after run 2")


def third_run(program, checks):
    print("run 3: Exit on the start-up screen")
    config = os.path.join(os.environ["XDG_CONFIG_HOME"], "Pictavo", "Pictavo.ini")
    os.remove(config)
    with Program(program, window_title="", ready_control="Command1") as app:
        do_action(app.control("Command1"), "Press")
        checks.equal(app.wait_exit(5.0), 0, "exit code after Exit on the start-up screen")
    stored = read_ini(os.environ["XDG_CONFIG_HOME"])
    checks.expect(not stored.has_section("Settings"),
                  "Exit on the start-up screen saved the main window's settings")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: start_up_test.py PROGRAM")
    home = os.environ["HOME"]
    folder = install_program(sys.argv[1], home)
    program = os.path.join(folder, "pictavo")

    checks = Checks()
    first_run(program, folder, home, checks)
    second_run(program, checks)
    third_run(program, checks)
    checks.raise_if_failed("start-up")
    print("start-up: all checks passed")


if __name__ == "__main__":
    run_test(main)
