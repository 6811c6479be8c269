"""A private desktop for end-to-end checks that look at the program the way a
screen reader does: an X server (Xvfb), a window manager (openbox), a D-Bus
session with the accessibility bus, and the program run from a folder of its
own, so that its user.dat is the test's. Keys and clicks go through xdotool;
what the program shows is read over AT-SPI."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

# The moons' colours in the Night picture, and the same at 40% over the night
# sky (the painter keeps the opacity in 1/255ths: 102), as the screenshot
# check takes them: "R,G,B".
_NIGHT_MOONS = [(255, 0, 0), (0, 128, 0), (0, 128, 128), (0, 255, 0)]
_NIGHT_SKY = (10, 13, 32)
_NIGHT_FAINT = [tuple((c * 102 + n * (255 - 102)) // 255 for c, n in zip(moon, _NIGHT_SKY))
                for moon in _NIGHT_MOONS]
NIGHT_BAR_COLOURS = [",".join(map(str, c)) for c in _NIGHT_MOONS + _NIGHT_FAINT]


def run_in_private_session(argv):
    """Re-runs the calling script inside Xvfb and a private D-Bus session,
    unless it already is."""
    if os.environ.get("SARVENDO_E2E_SESSION"):
        return
    os.environ["SARVENDO_E2E_SESSION"] = "1"
    command = ["xvfb-run", "-a", "-s", "-screen 0 1280x900x24",
               "dbus-run-session", "--", sys.executable] + argv
    os.execvp(command[0], command)


def wait_for(what, condition, timeout=20.0):
    """Polls condition() until it gives a true value, which it returns."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = condition()
        except Exception:  # the tree may change while it is read
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.2)


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "60"] + list(keys), check=True)


def step(text):
    print("--", text, flush=True)


def shoot(folder, name):
    """A screenshot of the whole screen as folder/name.png; returns its path."""
    path = os.path.join(folder, name + ".png")
    subprocess.run(["import", "-window", "root", path], check=True)
    return path


def shots_folder():
    """Where the screenshots go, and whether they stay: SARVENDO_E2E_SHOTS
    when it is set, else a temporary folder removed at the end."""
    kept = os.environ.get("SARVENDO_E2E_SHOTS")
    return (kept or tempfile.mkdtemp(prefix="sarvendo-shots-")), bool(kept)


class Checks:
    """Says each check as it is made and counts those that failed."""

    def __init__(self):
        self.failures = 0

    def expect(self, what, ok, detail=""):
        print("ok" if ok else "FAIL", what, detail)
        self.failures += 0 if ok else 1

    def finish(self, name):
        if self.failures:
            sys.exit(f"{name}: {self.failures} check(s) failed")
        print(f"{name}: all steps passed")


def cell_text(table, row, column):
    """The text of a table's cell, as a screen reader has it."""
    return table.queryTable().getAccessibleAt(row, column).name


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "40", "--", text], check=True)


def click(x, y):
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=True)


class Program:
    """The program started as a user starts it, seen through AT-SPI."""

    def __init__(self, executable, settings=None):
        self.folder = tempfile.mkdtemp(prefix="sarvendo-e2e-")
        self.copy = os.path.join(self.folder, "sarvendo")
        shutil.copy(executable, self.copy)
        # The windowed program it hands over to, beside it.
        shutil.copy(os.path.join(os.path.dirname(executable), "sarvendo-window"), self.folder)
        if settings is not None:
            with open(os.path.join(self.folder, "user.dat"), "wb") as f:
                f.write(settings)
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   HOME=os.path.join(self.folder, "home"),
                   XDG_CONFIG_HOME=os.path.join(self.folder, "config"))
        os.makedirs(env["HOME"])
        # The window manager must be managing the screen before the program
        # maps its windows, or the frame does not open maximised: openbox
        # runs its start-up command once it is.
        wm_ready = os.path.join(self.folder, "wm-ready")
        self.wm = subprocess.Popen(["openbox", "--startup", f"touch {wm_ready}"],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("the window manager", lambda: os.path.exists(wm_ready))
        # Starts the accessibility bus and its registry before the program
        # asks for them.
        pyatspi.Registry.getDesktop(0).childCount
        time.sleep(0.5)
        self.process = subprocess.Popen([self.copy], cwd=self.folder, env=env)
        self.app = wait_for("the program on the accessibility bus", self._find_app)

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "sarvendo":
                return app
        return None

    def find(self, role, name=None, within=None):
        """The first node of that role (and name, or name prefix ending in
        '*'), or None."""
        for node in walk(within or self.app):
            if node.getRoleName() != role:
                continue
            if name is None or node.name == name or (
                    name.endswith("*") and node.name.startswith(name[:-1])):
                return node
        return None

    def wait_find(self, role, name=None, within=None):
        return wait_for(f"{role} '{name}'", lambda: self.find(role, name, within))

    def wait_gone(self, role, name):
        wait_for(f"{role} '{name}' to close", lambda: self.find(role, name) is None)

    def close_button(self, window):
        """Where the close button of an MDI window's title bar is: at the
        right end of the band above the window's contents."""
        x, y, w, _ = extents(window)
        cx, cy, _, _ = extents(window.getChildAtIndex(0))
        border = cx - x
        title = cy - y
        return x + w - border - title // 2 - 1, y + title // 2

    def alive(self):
        return self.process.poll() is None

    def settings_bytes(self):
        with open(os.path.join(self.folder, "user.dat"), "rb") as f:
            return f.read()

    def stop(self):
        if self.alive():
            self.process.kill()
        self.process.wait()
        self.wm.kill()
        self.wm.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def continue_and_calculate(program, fields):
    """Continue in the start-up window, then each of the six boxes clicked
    and typed over, and Enter in the last one, which calculates."""
    program.wait_find("push button", "Continue")
    key("Return")
    program.wait_find("push button", "Calculate")
    for name, value in zip(["Year", "Month", "Day", "Hour", "Minute", "Second"], fields):
        x, y, w, h = extents(program.wait_find("text", name))
        click(x + w // 2, y + h // 2)
        key("ctrl+a")
        type_text(value)
    key("Return")
