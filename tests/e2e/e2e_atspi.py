"""Drives the real program from outside through AT-SPI, the way a screen reader
does: finds its windows and controls in the accessibility tree, reads what
they say, presses buttons through their actions and clicks with the pointer
where only a pointer will do.

Controls are found by their accessible description, which the program sets to
the control's own name ("seconds", "File1", "Command1(3)"). The picture boxes
that zoom are the exception: their description reads the zoom level ("100 %"),
so they are found by their accessible name, the control's name too
(Program.picture_box).
"""

import os
import subprocess
import sys
import time

import pyatspi

POLL_SECONDS = 0.05


class Failure(AssertionError):
    """A check of the end-to-end run failed; the message says what was seen."""


def run_test(main):
    """Runs a test's main; a failed check ends the script with its reason and status 1."""
    try:
        main()
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)


def wait_for(what, probe, timeout=5.0):
    """Polls probe() until it returns something true; returns that value.

    Errors raised by probe() count as "not yet" (a control that is being
    rebuilt, an application that is still starting), up to the timeout; a
    Failure it raises ends the wait at once.
    """
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = probe()
            if value:
                return value
        except Failure:
            raise
        except Exception as error:  # D-Bus errors while the program changes
            last_error = error
        if time.monotonic() >= deadline:
            detail = f" (last error: {last_error})" if last_error else ""
            raise Failure(f"timed out after {timeout:g} s waiting for {what}{detail}")
        time.sleep(POLL_SECONDS)


def wait_equal(what, read, expected, timeout=5.0):
    """Polls read() until it equals expected; the failure shows the last value read."""
    seen = []

    def probe():
        seen[:] = [read()]
        return seen[0] == expected

    try:
        wait_for(what, probe, timeout)
    except Failure as failure:
        last = repr(seen[0]) if seen else "nothing"
        raise Failure(f"{what}: expected {expected!r}, last read {last}"
                      f" ({failure})") from None


def eventually(read, expected, timeout=5.0):
    """Polls read() until it equals expected or the time is up; returns the last
    value read, for a check that reports what was there."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = read()
        except Failure:
            raise
        except Exception as error:
            value = f"<error: {error}>"
        if value == expected or time.monotonic() >= deadline:
            return value
        time.sleep(POLL_SECONDS)


def fresh(acc):
    """The accessible with any cached values dropped, so reads are live."""
    clear = getattr(acc, "clear_cache", None) or getattr(acc, "clearCache", None)
    if clear:
        clear()
    return acc


def name_of(acc):
    return fresh(acc).name


def has_state(acc, state):
    return fresh(acc).getState().contains(state)


def extents(acc):
    """Screen rectangle (x, y, width, height) of a control."""
    box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def children(acc):
    return [c for c in fresh(acc) if c is not None]


def text_of(acc):
    """Text of a text control, or of the edit field inside an editable combo box."""
    return text_field(acc).queryText().getText(0, -1)


def text_field(acc):
    """The text field of a text control, or the edit field inside an editable combo box."""
    for candidate in [acc] + children(acc):
        if candidate.getRole() == pyatspi.ROLE_TEXT:
            return candidate
    raise Failure(f"{acc.description or acc.name!r} has no text field")


def set_text(acc, text):
    """Replaces the whole text through the EditableText interface, as a screen
    reader or voice control does: no key is typed."""
    field = text_field(acc)
    try:
        editable = field.queryEditableText()
    except NotImplementedError:
        raise Failure(f"{acc.description or acc.name!r} offers no EditableText") from None
    if not editable.setTextContents(text):
        raise Failure(f"{acc.description or acc.name!r} refused the text {text!r}")


def find(acc, matches):
    """The first accessible under acc (acc included) for which matches() holds."""
    if matches(acc):
        return acc
    for child in children(acc):
        found = find(child, matches)
        if found is not None:
            return found
    return None


def showing_window(program, role):
    """The program's top-level window of that role that is on screen, if any."""
    for window in children(program.app):
        if window.getRole() == role and has_state(window, pyatspi.STATE_SHOWING):
            return window
    return None


def controls_in(window):
    """The controls of a window by accessible description (their given names)."""
    found = {}

    def walk(acc):
        if acc.description and acc.description not in found:
            found[acc.description] = acc
        for child in children(acc):
            walk(child)

    walk(window)
    return found


def action_names(acc):
    try:
        action = acc.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def do_action(acc, name):
    """Runs the named AT-SPI action ("Press", "Toggle", "ShowMenu")."""
    names = action_names(acc)
    if name not in names:
        raise Failure(f"{acc.description or acc.name!r} offers no action {name!r}"
                      f" (it offers {names})")
    acc.queryAction().doAction(names.index(name))


def click(acc):
    """A left click with the pointer at the middle of a control on screen."""
    x, y, width, height = extents(acc)
    if width <= 0 or height <= 0:
        raise Failure(f"cannot click {acc.name!r}: it has no area on screen")
    pyatspi.Registry.generateMouseEvent(x + width // 2, y + height // 2, "b1c")


class Program:
    """One run of the program under test, with its main window found in the tree.

    Use as a context manager: a run that is left early is killed, so a failing
    check never leaves the program behind.
    """

    def __init__(self, path, args=(), window_title="Pictavo", start_timeout=20.0,
                 ready_control="Exit"):
        self.path = path
        self.args = list(args)
        self.window_title = window_title
        self.ready_control = ready_control
        self.start_timeout = start_timeout
        self.process = None
        self.app = None
        self.window = None
        self.log_path = None
        self._controls = {}

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, kind, value, trace):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if kind is not None:
            self.print_log()
        return False

    def start(self):
        log_dir = os.environ.get("TMPDIR", "/tmp")
        self.log_path = os.path.join(log_dir, f"program-{time.monotonic_ns()}.log")
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen([self.path] + self.args, cwd=os.environ["HOME"],
                                            stdin=subprocess.DEVNULL, stdout=log,
                                            stderr=subprocess.STDOUT)
        self.app = wait_for("the program to appear on the accessibility bus",
                            self._find_app, self.start_timeout)
        self.attach(self.window_title, self.ready_control)

    def attach(self, window_title, ready_control):
        """Finds the showing window of that title and its controls, once the
        control named ready_control is among them; later look-ups use it."""
        self.window_title = window_title
        self.ready_control = ready_control
        self.window = wait_for(f"its window titled {window_title!r}",
                               self._find_window, self.start_timeout)
        self._controls = wait_for("the window's controls", self._index_controls,
                                  self.start_timeout)

    def _find_app(self):
        if self.process.poll() is not None:
            raise Failure(f"the program ended at start with code {self.process.returncode}")
        for app in pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            except Exception:  # an application that has just ended
                continue
        return None

    def _find_window(self):
        for child in children(self.app):
            if child.name == self.window_title and has_state(child, pyatspi.STATE_SHOWING):
                return child
        return None

    def _index_controls(self):
        found = controls_in(self.window)
        return found if self.ready_control in found else None

    def showing_windows(self):
        """The program's top-level windows that are on screen now."""
        return [w for w in children(self.app) if has_state(w, pyatspi.STATE_SHOWING)]

    def wait_other_window(self, what, title, timeout=5.0):
        """Waits for a showing window with the title other than the main window."""
        def probe():
            return next((w for w in self.showing_windows()
                         if w != self.window and name_of(w) == title), None)
        return wait_for(what, probe, timeout)

    def control(self, description):
        """The control whose accessible description is its given name."""
        if description not in self._controls:
            raise Failure(f"no control with description {description!r}; the window has "
                          f"{sorted(self._controls)}")
        return self._controls[description]

    def name(self, description):
        return name_of(self.control(description))

    def picture_box(self, name="Image1", window=None):
        """A picture box that zooms, found by its accessible name: its
        description tells the zoom level, not its name."""
        return wait_for(f"the picture box {name}",
                        lambda: find(window or self.window, lambda acc: name_of(acc) == name))

    def list_items(self, description):
        return [name_of(item) for item in children(self.control(description))
                if item.getRole() == pyatspi.ROLE_LIST_ITEM]

    def list_item(self, description, item_name):
        for item in children(self.control(description)):
            if item.getRole() == pyatspi.ROLE_LIST_ITEM and name_of(item) == item_name:
                return item
        raise Failure(f"{description} has no entry {item_name!r}; it lists "
                      f"{self.list_items(description)}")

    def press_exit(self, stage):
        """Ends the program with its Exit button; it must end cleanly."""
        do_action(self.control("Exit"), "Press")
        code = self.wait_exit(5.0)
        if code != 0:
            raise Failure(f"{stage}: the program ended with code {code} after Exit")

    def wait_exit(self, timeout=5.0):
        """Waits for the program to end by itself; returns its exit code."""
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program was still running {timeout:g} s later") from None

    def print_log(self):
        if self.log_path and os.path.exists(self.log_path):
            with open(self.log_path, errors="replace") as log:
                text = log.read().strip()
            if text:
                print(f"--- program output ({self.path}) ---\n{text}\n---", file=sys.stderr)


class Checks:
    """Collects the failures of independent checks, so one run reports them all.

    A check tied to a known issue fails the run only when it starts passing,
    so that the entry is removed and the check guards the fix from then on.
    """

    def __init__(self, known_issues=None):
        self.known_issues = dict(known_issues or {})
        self.failures = []

    def expect(self, passed, message, known_issue=None):
        if known_issue is not None:
            if known_issue not in self.known_issues:
                raise KeyError(known_issue)
            if passed:
                self.failures.append(f"known issue {known_issue!r} is fixed: remove it from "
                                     f"the known issues ({self.known_issues[known_issue]})")
            else:
                print(f"KNOWN ISSUE {known_issue}: {message}", file=sys.stderr)
            return
        if not passed:
            self.failures.append(message)
            print(f"FAIL: {message}", file=sys.stderr)

    def equal(self, actual, expected, what, known_issue=None):
        self.expect(actual == expected, f"{what}: expected {expected!r}, got {actual!r}",
                    known_issue)

    def raise_if_failed(self, stage):
        if self.failures:
            count = len(self.failures)
            raise Failure(f"{stage}: {count} check{'s' if count > 1 else ''} failed:\n  "
                          + "\n  ".join(self.failures))


def take_screenshot(path):
    """Saves the whole screen, when ImageMagick's import is installed."""
    try:
        subprocess.run(["import", "-window", "root", path], check=True, timeout=20,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        print(f"screenshot: {path}")
    except (OSError, subprocess.SubprocessError) as error:
        print(f"no screenshot taken ({error})", file=sys.stderr)
