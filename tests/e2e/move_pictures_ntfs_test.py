#!/usr/bin/env python3
"""Move Pictures Now onto an NTFS disk, as a user with a Windows-formatted
external disk meets it, driven through AT-SPI in a throw-away HOME (made by
run_e2e.sh).

An NTFS image made by mkntfs is mounted by ntfs-3g (FUSE) in the throw-away
folder. A card folder holds the fixture pictures and a text file. The user
opens the panel with More, types the card folder and a folder on the NTFS
disk into the two boxes, presses Move Pictures Now and answers Yes to the
copy question and to the deletion question; the last message says that the
text file stays. Every picture must then be on the NTFS disk, byte for byte,
and gone from the card; the text file stays.
Without /dev/fuse or the NTFS tools the run is skipped with the reason.

Usage: move_pictures_ntfs_test.py PROGRAM (run through run_e2e.sh).
"""

import os
import shutil
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_atspi import (Checks, Failure, Program, run_test, action_names, children,  # noqa: E402
                       do_action, eventually, find, has_state, name_of, set_text, showing_window,
                       take_screenshot, wait_for)
from e2e_fixtures import OTHER_FILES, PICTURES  # noqa: E402


def tool(name):
    return shutil.which(name) or shutil.which(name, path="/usr/sbin:/sbin:/usr/bin")


def mount_ntfs(image, mount_point):
    """Makes and mounts the image; returns why not, or None when mounted."""
    if not os.path.exists("/dev/fuse"):
        return "no /dev/fuse on this machine"
    mkntfs, ntfs3g = tool("mkntfs"), tool("ntfs-3g")
    if not mkntfs or not ntfs3g:
        return "the NTFS tools (package ntfs-3g) are not installed"
    with open(image, "wb") as f:
        f.truncate(64 << 20)
    os.makedirs(mount_point, exist_ok=True)
    for command in ([mkntfs, "-F", "-q", "-f", image], [ntfs3g, image, mount_point]):
        result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                timeout=30)
        if result.returncode != 0:
            return f"{os.path.basename(command[0])} failed: {result.stderr.decode().strip()}"
    deadline = time.monotonic() + 5
    while os.stat(mount_point).st_dev == os.stat(os.path.dirname(mount_point)).st_dev:
        if time.monotonic() > deadline:
            return "the NTFS image did not appear mounted"
        time.sleep(0.05)
    return None


def unmount(mount_point):
    for fusermount in ("fusermount3", "fusermount"):
        path = tool(fusermount)
        if path and subprocess.run([path, "-u", mount_point], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL).returncode == 0:
            return


def showing_alert(app):
    return showing_window(app, pyatspi.ROLE_ALERT)


def answer(app, checks, text_start, button_name):
    """Waits for the message whose text starts with text_start and presses a button."""
    alert = wait_for(f"the message {text_start!r}", lambda: showing_alert(app), timeout=20.0)
    label = find(alert, lambda a: a.getRole() == pyatspi.ROLE_LABEL
                 and name_of(a).startswith(text_start))
    checks.expect(label is not None, f"the message does not start with {text_start!r}: "
                  f"{[name_of(a) for a in children(alert)]}")
    target = find(alert, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON
                  and name_of(a) == button_name)
    if target is None:
        raise Failure(f"the message has no button {button_name!r}")
    do_action(target, "Press")
    # The next message may follow at once: wait for this one to go.
    wait_for("the message to close", lambda: not has_state(alert, pyatspi.STATE_SHOWING))


def file_bytes(folder):
    return {name: open(os.path.join(folder, name), "rb").read()
            for name in sorted(os.listdir(folder))}


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: move_pictures_ntfs_test.py PROGRAM")
    home = os.environ["HOME"]
    work = os.environ["TMPDIR"]
    disk = os.path.join(home, "ntfs-disk")
    why_not = mount_ntfs(os.path.join(work, "ntfs.img"), disk)
    if why_not:
        print(f"Move onto NTFS: skipped, {why_not}")
        return
    try:
        run(home, disk)
    finally:
        unmount(disk)


def run(home, disk):
    pictures = os.environ["PICTAVO_E2E_PICTURES"]
    card = os.path.join(home, "card", "DCIM") + "/"
    shutil.copytree(pictures, card)
    photos = {name for name, _, _ in PICTURES}
    before = file_bytes(card)
    destination = os.path.join(disk, "Photos") + "/"
    os.makedirs(destination)

    checks = Checks()
    with Program(sys.argv[1], args=["main"]) as app:
        do_action(app.control("Command2"), "Press")  # More
        app.attach("Pictavo", "Command5(2)")
        # A pressed button clicks a moment later: the panel fills its boxes
        # from the settings as it opens, so they are set once it shows.
        wait_for("the print panel", lambda: has_state(app.control("Frame1"), pyatspi.STATE_SHOWING))
        set_text(app.control("Text2(0)"), card)
        set_text(app.control("Text2(1)"), destination)
        move = app.control("Command5(2)")
        wait_for("Move Pictures Now to be enabled", lambda: "Press" in action_names(move))
        do_action(move, "Press")
        answer(app, checks, "Copy all files from " + card, "Yes")
        answer(app, checks, "All files have been copied.", "Yes")
        answer(app, checks, "1 file that is not a picture stays on the card.", "OK")

        moved = eventually(lambda: set(os.listdir(destination)), photos, timeout=20.0)
        checks.equal(moved, photos, "the pictures on the NTFS disk")
        left = eventually(lambda: set(os.listdir(card)), set(OTHER_FILES), timeout=10.0)
        checks.equal(left, set(OTHER_FILES), "what stays on the card")
        for name, content in file_bytes(destination).items():
            checks.expect(content == before[name], f"{name} differs on the NTFS disk")
        screenshot = os.environ.get("PICTAVO_E2E_SCREENSHOT")
        if screenshot:
            take_screenshot(screenshot)
        app.press_exit("after the move")

    checks.raise_if_failed("Move onto NTFS")
    print("Move onto NTFS: all checks passed")


if __name__ == "__main__":
    run_test(main)
