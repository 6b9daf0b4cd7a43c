"""A Weston compositor of the test's own, for the program as a native
Wayland client or through Xwayland. Weston draws its output into a window
on an Xvfb server of its own (its X11 backend), so screenshots are taken of
that server and xdotool's pointer and keys reach the program through Weston.
With --debug, weston-debug reports where Weston placed each window: a
Wayland client cannot place its own window."""

import os
import re
import subprocess

from .desktop_session import BACKDROP, Failure, Xvfb, end_process, wait_for

OUTPUT_WIDTH, OUTPUT_HEIGHT = 800, 700
WESTON_INI = f"""[core]
idle-time=0

[shell]
panel-position=none
background-color=0xff{BACKDROP[0]:02x}{BACKDROP[1]:02x}{BACKDROP[2]:02x}
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
"""


class Weston:
    """Weston on an Xvfb server, in the test's runtime folder (run_e2e.sh
    makes one per test), with Xwayland when asked for."""

    SOCKET = "wayland-delenie"

    def __init__(self, xwayland=False):
        self.runtime = os.environ["XDG_RUNTIME_DIR"]
        self.xvfb = Xvfb("1024x768x24")
        self.log_path = os.path.join(self.runtime, "weston.log")
        config = os.path.join(self.runtime, "weston.ini")
        with open(config, "w") as ini:
            ini.write(WESTON_INI)
        command = ["weston", "--debug", "--backend=x11-backend.so", "--use-pixman",
                   f"--width={OUTPUT_WIDTH}", f"--height={OUTPUT_HEIGHT}", f"--socket={self.SOCKET}",
                   f"--config={config}", f"--log={self.log_path}"]
        if xwayland:
            command.append("--xwayland")
        self.process = subprocess.Popen(command, env=self.xvfb.env(XDG_RUNTIME_DIR=self.runtime),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.x_display = None
        try:
            wait_for(lambda: self._running() and os.path.exists(os.path.join(self.runtime, self.SOCKET)),
                     20, "Weston's socket")
            if xwayland:
                self.x_display = wait_for(self._xwayland_display, 20, "Weston's Xwayland display")
            # Weston follows the X pointer from the moment it enters its
            # output window: start outside it.
            self.point_at(OUTPUT_WIDTH + 50, OUTPUT_HEIGHT + 30)
        except Failure:
            self.close()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def _running(self):
        if self.process.poll() is not None:
            raise Failure(f"Weston ended with code {self.process.returncode}: {self.log()[-2000:]}")
        return True

    def log(self):
        try:
            with open(self.log_path, errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def _xwayland_display(self):
        self._running()
        found = re.search(r"xserver listening on display (:\d+)", self.log())
        return found.group(1) if found else None

    def env(self, **extra):
        """A Wayland desktop session's environment, as GNOME's or KDE's:
        Qt chooses its platform itself unless QT_QPA_PLATFORM is given."""
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=self.SOCKET,
                   XDG_SESSION_TYPE="wayland")
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("DISPLAY", None)
        if self.x_display:
            env["DISPLAY"] = self.x_display
        env.update(extra)
        return env

    def close(self):
        end_process(self.process)
        self.xvfb.close()

    # Where Weston shows the windows.
    def windows(self):
        """Weston's top-level views: a list of (role, pid, title, (left, top, width, height))."""
        result = subprocess.run(["weston-debug", "scene-graph"], env=self.env(), capture_output=True,
                                text=True, timeout=10)
        views = []
        current = None
        for line in result.stdout.splitlines():
            view = re.match(r"\s*View \d+ \(role ([^,]*), PID (\d+), .*?window '([^']*)'", line)
            if view:
                current = (view.group(1), int(view.group(2)), view.group(3))
                continue
            place = re.match(r"\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)", line)
            if place and current:
                left, top, right, bottom = (int(v) for v in place.groups())
                views.append((*current, (left, top, right - left, bottom - top)))
                current = None
        return views

    def window_of(self, pid=None, title="Delenie"):
        """(role, place) of the window of that title, the process's own when
        a pid is given; None while there is none."""
        for role, owner, name, place in self.windows():
            if name == title and (pid is None or owner == pid):
                return role, place
        return None

    def wait_window_of(self, process, seconds=20):
        """(role, place) of the process's window once Weston has placed it;
        fails at once if the process ends first."""
        def shown():
            if process.poll() is not None:
                raise Failure(f"the program ended with code {process.returncode} before its window was shown")
            return self.window_of(process.pid)
        return wait_for(shown, seconds, "the window on Weston")

    # Input and screenshots, through the Xvfb server Weston draws on; its
    # output window stands at 0, 0 there.
    def click_at(self, x, y, repeat=1):
        self.xvfb.click_at(x, y, repeat)

    def key(self, name):
        self.xvfb.key(name)

    def point_at(self, x, y):
        self.xvfb.point_at(x, y)

    def screenshot(self, path):
        self.xvfb.screenshot(path)

    def pixel(self, path, x, y):
        return self.xvfb.pixel(path, x, y)

    def count_colour(self, path, box, rgb):
        return self.xvfb.count_colour(path, box, rgb)
