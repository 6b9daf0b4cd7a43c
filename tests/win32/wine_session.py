"""Helpers for driving the Windows program under Wine on an Xvfb server of its
own, in a Wine prefix of its own: the Linux end-to-end helpers for the X side
(xdotool, xwininfo, ImageMagick), and the probe build of the window for its
texts."""

import argparse
import os
import shutil
import subprocess
import threading
import time

from e2e.desktop_session import (BUTTONS, GREEN, VERDICT_BOX, WINDOW_LEFT, WINDOW_TOP, Failure, shown_text,  # noqa: F401
                                 Xvfb, check, expected_answer, run_test, wait_for)
from e2e.form import ANSWER, DIVIDEND, DIVISOR, OPERATOR, VERDICT


def _wine_settings():
    """NAME=VALUE lines of tests/wine/environment.txt: what every Wine is
    started with."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "wine", "environment.txt")
    with open(path, encoding="utf-8") as settings:
        lines = [line.strip() for line in settings if line[:1].isupper()]
    return dict(line.split("=", 1) for line in lines)


WINE_SETTINGS = _wine_settings()

# The faces the form names, drawn here in their metric twins.
FONT_REPLACEMENTS = {"Arial": "Liberation Sans", "Times New Roman": "Liberation Serif"}


def window_title(program):
    """The title the program gives its window: its file name without folder,
    cut at the first dot, first letter upper case, the rest lower case."""
    name = os.path.basename(program).split(".")[0]
    return name[:1].upper() + name[1:].lower()


def box_pixels(screenshot, box):
    """The RGB bytes of a box (left, top, right, bottom) of the window."""
    crop = f"{box[2] - box[0]}x{box[3] - box[1]}+{WINDOW_LEFT + box[0]}+{WINDOW_TOP + box[1]}"
    return subprocess.run(["convert", screenshot, "-crop", crop, "+repage", "-depth", "8", "rgb:-"],
                          capture_output=True, check=True).stdout


def _link_tree(base, path):
    """Hard-links every file of the prefix at base into path. Tests that run
    in that prefix itself may have its wineserver save the registry at the
    same time, through a temporary file that is gone a moment later: a file
    that vanishes while the tree is walked is no part of the prefix."""
    for root, dirs, files in os.walk(base):
        target = os.path.join(path, os.path.relpath(root, base))
        os.makedirs(target, exist_ok=True)
        for name in dirs + files:
            source = os.path.join(root, name)
            try:
                if os.path.islink(source):
                    os.symlink(os.readlink(source), os.path.join(target, name))
                elif name in files:
                    os.link(source, os.path.join(target, name))
            except FileNotFoundError:
                pass
        # Linked folders (the drive letters) are links, not folders to walk.
        dirs[:] = [name for name in dirs if not os.path.islink(os.path.join(root, name))]


class WinePrefix:
    """A prefix of the test's own, made from the one the test run keeps
    (WINEPREFIX): its files hard-linked, its registry copied, so that each
    test sets its own and runs its own wineserver."""

    def __init__(self, work, log_pixels=None, themes=True, colours=None):
        self.path = os.path.join(work, "prefix")
        base = os.environ.get("WINEPREFIX")
        shutil.rmtree(self.path, ignore_errors=True)
        os.makedirs(work, exist_ok=True)
        if base and os.path.isfile(os.path.join(base, "system.reg")):
            _link_tree(base, self.path)
            for name in ("system.reg", "user.reg", "userdef.reg"):
                target = os.path.join(self.path, name)
                os.unlink(target)
                shutil.copy2(os.path.join(base, name), target)
        else:
            env = dict(os.environ, WINEPREFIX=self.path)
            env.pop("DISPLAY", None)
            subprocess.run(["wineboot", "--init"], env=env, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            subprocess.run(["wineserver", "--wait"], env=env, check=True)
        self._add_user_keys(log_pixels, themes, colours)

    def _add_user_keys(self, log_pixels, themes, colours):
        # Keys appended to the registry file before its wineserver starts.
        stamp = int(time.time())
        lines = [f"\n[Software\\\\Wine\\\\Fonts\\\\Replacements] {stamp}"]
        lines += [f'"{face}"="{twin}"' for face, twin in FONT_REPLACEMENTS.items()]
        if log_pixels is not None:
            lines += [f"\n[Control Panel\\\\Desktop] {stamp}", f'"LogPixels"=dword:{log_pixels:08x}']
        if not themes:
            lines += [f"\n[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\ThemeManager] {stamp}",
                      '"ThemeActive"="0"']
        if colours:
            # The system colours (Control Panel's names), as a colour scheme sets them.
            lines += [f"\n[Control Panel\\\\Colors] {stamp}"]
            lines += [f'"{name}"="{r} {g} {b}"' for name, (r, g, b) in colours.items()]
        with open(os.path.join(self.path, "user.reg"), "a", encoding="utf-8") as registry:
            registry.write("\n".join(lines) + "\n")

    def env(self, server):
        env = server.env(WINEPREFIX=self.path)
        # A test may have added overrides of its own to the environment's.
        for name, value in WINE_SETTINGS.items():
            env.setdefault(name, value)
        return env

    def close(self, server):
        subprocess.run(["wineserver", "-k"], env=self.env(server), check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shutil.rmtree(self.path, ignore_errors=True)


class Session:
    """An Xvfb server and a Wine prefix for one test."""

    def __init__(self, work, log_pixels=None, themes=True, screen="1280x1024", colours=None):
        self.work = work
        self.server = Xvfb(size=f"{screen}x24")
        try:
            # The pointer away from where the window will be: keys must reach
            # it without the mouse over it.
            self.server.point_at(1000, 1000)
            self.prefix = WinePrefix(work, log_pixels, themes, colours)
        except BaseException:
            self.server.close()
            raise

    def close(self):
        self.prefix.close(self.server)
        self.server.close()

    def start(self, program, client=None):
        return WindowsProgram(self, program, client)

    def screenshot(self, name):
        path = os.path.join(self.work, name)
        self.server.screenshot(path)
        return path


# The board's texts in the order a11y_client.exe reads them.
BOARD_TEXTS = (DIVIDEND, OPERATOR, DIVISOR, ANSWER, VERDICT)


class WindowsProgram:
    """delenie.exe or its probe under Wine. The probe's lines on its standard
    output give the texts and places of the window's items; for delenie.exe
    itself, a screen reader's client (a11y_client.exe) reads the texts."""

    def __init__(self, session, program, client=None):
        self.session = session
        self.server = session.server
        self.client = client
        self.title = window_title(program)
        self.process = subprocess.Popen(["wine", program], env=session.prefix.env(session.server),
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.items = {}  # description or name -> (role, (left, top, right, bottom), name)
        self.history = []  # (description or name, name) of every line the probe wrote, in order
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.window = wait_for(self._find_window, 60, f"the window {self.title!r}")
        # There is no window manager: the X side gives the new window the
        # focus, as a window manager would on showing it.
        self.server.run("xdotool", "windowfocus", "--sync", self.window)

    def _read(self):
        for raw in self.process.stdout:
            line = raw.decode("utf-8", "replace").rstrip("\r\n")
            if not line.startswith("item "):
                continue
            head, _, name = line.partition("|")
            fields = head.split(" ", 7)
            role, box, description = fields[2], tuple(int(v) for v in fields[3:7]), fields[7]
            # A board label reads by the words a screen reader gets.
            if role == "text" and description:
                name = shown_text(name)
            with self.lock:
                self.items[description or name] = (role, box, name)
                self.history.append((description or name, name))

    def _find_window(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{self.title}$"],
                               env=self.server.env(), capture_output=True, text=True)
        ids = found.stdout.split()
        return ids[0] if ids else None

    def wait_painted(self, name="window.png"):
        """A screenshot once the window has painted its white card; its path."""
        path = os.path.join(self.session.work, name)

        def painted():
            self.server.screenshot(path)
            return self.server.pixel(path, WINDOW_LEFT + 200, WINDOW_TOP + 300) == (255, 255, 255)
        wait_for(painted, 20, "the window to be painted")
        return path

    def geometry(self):
        return self.server.window_geometry(self.title)

    def _refresh(self):
        """The board's texts as the screen reader's client reads them now."""
        if self.client is None:
            return
        read = subprocess.run(["wine", self.client, "read"], env=self.session.prefix.env(self.server),
                              capture_output=True, timeout=60)
        check(read.returncode == 0, f"a11y_client read: {read.stderr.decode('utf-8', 'replace').strip()}")
        lines = read.stdout.decode("utf-8", "replace").replace("\r", "").split("\n")
        with self.lock:
            for description, text in zip(BOARD_TEXTS, lines):
                self.items[description] = ("text", None, text)

    # The window's items as the probe or the client sees them.
    def item(self, key):
        with self.lock:
            if key not in self.items:
                raise Failure(f"no item {key!r} (the probe wrote {sorted(self.items)})")
            return self.items[key]

    def text(self, description):
        self._refresh()
        return self.item(description)[2]

    def box(self, description):
        return self.item(description)[1]

    def wait_text(self, description, text, seconds=20):
        def reads():
            self._refresh()
            with self.lock:
                return self.items.get(description, (None, None, None))[2] == text
        try:
            wait_for(reads, seconds, f"{description} to read {text!r}")
        except Failure:
            raise Failure(f"{description} reads {self.text(description)!r}, not {text!r}") from None

    def mark(self):
        """A point in what the probe wrote, for texts_since."""
        with self.lock:
            return len(self.history)

    def texts_since(self, mark, description):
        """Every text the probe wrote for that item since the mark, in order."""
        with self.lock:
            return [name for key, name in self.history[mark:] if key == description]

    def client_check(self):
        """The screen reader's client checks the whole window and works it to
        its end (a11y_client.exe check), solving the exercise with the answer
        worked out here from the texts it reads first; what it printed."""
        dividend, divisor = self.exercise()
        checked = subprocess.run(["wine", self.client, "check", expected_answer(dividend, divisor)],
                                 env=self.session.prefix.env(self.server), capture_output=True, timeout=120)
        out = checked.stdout.decode("utf-8", "replace").strip()
        err = checked.stderr.decode("utf-8", "replace").strip()
        check(checked.returncode == 0, f"a11y_client: exit code {checked.returncode}: {err or out}")
        return out

    def check_line_chained(self):
        """Each part of the exercise line starts where the one before it ends."""
        line = (DIVIDEND, OPERATOR, DIVISOR, ANSWER)
        for first, second in zip(line, line[1:]):
            check(self.box(first)[2] == self.box(second)[0],
                  f"{second} at {self.box(second)} does not follow {first} at {self.box(first)}")

    def end_with_escape(self):
        self.key("Escape")
        code = self.wait_exit("Esc")
        check(code == 0, f"Esc: exit code {code}")

    def exercise(self):
        """The dividend and the divisor on the window, e.g. ("37,71", 3)."""
        def shown():
            self._refresh()
            with self.lock:
                return self.items.get(DIVISOR, (0, 0, ""))[2].endswith(" = ")
        wait_for(shown, 20, "an exercise")
        return self.text(DIVIDEND), int(self.text(DIVISOR)[:-3])

    # The X side.
    def click(self, button, scale=1.0, repeat=1):
        """Clicks a button at its place in the form, scaled."""
        x, y = BUTTONS[button]
        self.server.click_at(WINDOW_LEFT + round(x * scale), WINDOW_TOP + round(y * scale), repeat)

    def press_and_release(self, at, release_at):
        """Presses the left mouse button at one point and lets go at another."""
        self.server.run("xdotool", "mousemove", str(at[0]), str(at[1]), "mousedown", "1", "sleep", "0.2",
                        "mousemove", str(release_at[0]), str(release_at[1]), "sleep", "0.2", "mouseup", "1")

    def hover(self, button):
        x, y = BUTTONS[button]
        self.server.point_at(WINDOW_LEFT + x, WINDOW_TOP + y)

    def hold(self, button):
        """Presses the left mouse button on a button and keeps it down."""
        x, y = BUTTONS[button]
        self.server.run("xdotool", "mousemove", str(WINDOW_LEFT + x), str(WINDOW_TOP + y), "mousedown", "1")

    def let_go(self):
        self.server.run("xdotool", "mouseup", "1")

    def icon(self):
        """The window's icon as the X side has it: width, height, ARGB values."""
        out = self.server.run("xprop", "-id", self.window, "-notype", "32c", "_NET_WM_ICON")
        values = [int(v) for v in out.partition("=")[2].replace(",", " ").split()]
        check(len(values) >= 2, f"no icon on the window: {out!r}")
        width, height = values[0], values[1]
        return width, height, values[2:2 + width * height]

    def key(self, name):
        self.server.key(name)

    def type_answer(self, answer, scale=1.0):
        for key in answer:
            self.click(key, scale)
        self.wait_text(ANSWER, answer)

    def wait_exit(self, after, seconds=20):
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            raise Failure(f"{self.title} did not end after {after}") from None

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def session_test(work, body, **session_options):
    """Runs body(session) in a session of its own (made with the options
    Session takes); exit code 0, or 1 with the failure printed."""
    def test():
        session = Session(work, **session_options)
        try:
            body(session)
        finally:
            session.close()
    return run_test(test)


def test_main(body, **session_options):
    """The command line of every test script: --program (delenie.exe),
    --probe (its probe build), --work (the test's folder), --client (the
    screen reader's client, for tests that read delenie.exe itself); runs
    body(session, options) in a session of its own."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--client", help="a11y_client.exe, which reads delenie.exe's texts")
    options = parser.parse_args()
    return session_test(options.work, lambda session: body(session, options), **session_options)
