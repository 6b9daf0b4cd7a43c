"""Helpers for driving the real program on an Xvfb server: start the server
and the program, read its texts through AT-SPI, click with xdotool, look at
screenshots with ImageMagick. Run under dbus-run-session with Debian's
/usr/bin/python3, which has pyatspi.

    with running(program_path) as (server, program):
        program.solve()
"""

import contextlib
import os
import subprocess
import sys
import time

from .form import (ANSWER, BUTTONS, CHECK, DIVIDEND, DIVISOR, EXIT_BUTTON, GREEN, VERDICT, VERDICT_BOX,  # noqa: F401
                   WINDOW_LEFT, WINDOW_SIZE, WINDOW_TOP)

class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(probe, seconds, what):
    deadline = time.monotonic() + seconds
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.05)


def end_process(process):
    """Ends a helper process the test started: asked first, killed where a
    loaded machine keeps it from ending within ten seconds."""
    if process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def walk(node):
    """An accessible node and everything below it, depth first."""
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


class Xvfb:
    """An X server of its own, on the first free display number, with one
    screen of that size or several alike."""

    def __init__(self, size="1024x768x24", dpi=None, screens=1):
        read, write = os.pipe()
        screen_options = [option for number in range(screens) for option in ("-screen", str(number), size)]
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), *screen_options, "-nolisten", "tcp", "-noreset"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        self.display = f":{number}"
        self.screen_option = []  # xdotool moves the pointer on screen 0 unless told
        if dpi is not None:
            # The screen's dots per inch as a desktop's settings give it.
            subprocess.run(["xrdb", "-nocpp", "-merge"], input=f"Xft.dpi: {dpi}\n", text=True, env=self.env(),
                           check=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def use_screen(self, number):
        """From now on DISPLAY names that screen of the server, and the
        pointer moves on it."""
        self.display = f"{self.display.split('.')[0]}.{number}"
        self.screen_option = ["--screen", str(number)]

    def env(self, **extra):
        env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb")
        env.update(extra)
        return env

    def run(self, *command):
        return subprocess.run(command, env=self.env(), check=True, capture_output=True, text=True).stdout

    def close(self):
        end_process(self.process)

    # Input and screenshots.
    def click_at(self, x, y, repeat=1):
        self.run("xdotool", "mousemove", *self.screen_option, str(x), str(y), "click", "--repeat", str(repeat),
                 "--delay", "60", "1")

    def click_all(self, points):
        """Clicks at each of the points in turn, with one xdotool command."""
        command = ["xdotool"]
        for x, y in points:
            command += ["mousemove", *self.screen_option, str(x), str(y), "mousedown", "1", "mouseup", "1"]
        self.run(*command)

    def point_at(self, x, y):
        self.run("xdotool", "mousemove", *self.screen_option, str(x), str(y))

    def key(self, name):
        self.run("xdotool", "key", name)

    def screenshot(self, path):
        self.run("import", "-window", "root", path)

    def pixel(self, path, x, y):
        """The colour of one screen pixel as (r, g, b)."""
        text = self.run("convert", path, "-format", f"%[fx:int(255*p{{{x},{y}}}.r)],"
                        f"%[fx:int(255*p{{{x},{y}}}.g)],%[fx:int(255*p{{{x},{y}}}.b)]", "info:")
        return tuple(int(v) for v in text.split(","))

    def box_pixels(self, path, box):
        """The RGB bytes of a box (left, top, width, height) of the screen."""
        left, top, width, height = box
        return subprocess.run(["convert", path, "-crop", f"{width}x{height}+{left}+{top}", "+repage", "-depth", "8",
                               "rgb:-"], capture_output=True, check=True).stdout

    def count_colour(self, path, box, rgb):
        """How many pixels of the box (left, top, width, height) have exactly that colour."""
        left, top, width, height = box
        text = self.run("convert", path, "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                        "-fill", "white", "+opaque", f"rgb{rgb}", "-fill", "black", "-opaque", f"rgb{rgb}",
                        "-negate", "-format", "%[fx:int(mean*w*h+0.5)]", "info:")
        return int(text)

    def window_id(self, title):
        """The id of the viewable window of that title, or None."""
        result = subprocess.run(["xwininfo", "-name", title], env=self.env(), capture_output=True, text=True)
        if result.returncode != 0 or "IsViewable" not in result.stdout:
            return None
        return int(result.stdout.split("Window id:")[1].split()[0], 16)

    def window_geometry(self, title):
        info = self.run("xwininfo", "-name", title)
        fields = {}
        for line in info.splitlines():
            name, _, value = line.strip().partition(":")
            fields[name] = value.strip()
        return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
                int(fields["Width"]), int(fields["Height"]))


class Program:
    """The program on the server, its texts read through AT-SPI."""

    def __init__(self, server, path, args=(), env=None, unset=(), stderr=None, cwd=None, wrapper=()):
        self.server = server
        environment = server.env(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        environment.update(env or {})
        for name in unset:
            environment.pop(name, None)
        self.process = subprocess.Popen([*wrapper, path, *args], env=environment,
                                        stdout=subprocess.DEVNULL, stderr=stderr, cwd=cwd)
        self.app = None
        # Where the window stands on the screen; a Wayland compositor chooses.
        self.origin = (WINDOW_LEFT, WINDOW_TOP)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.kill()

    def accessible(self):
        import pyatspi
        if self.app is None:
            def find():
                desktop = pyatspi.Registry.getDesktop(0)
                for i in range(desktop.childCount):
                    app = desktop.getChildAtIndex(i)
                    if app is not None and app.name == "delenie":
                        return app
                return None
            self.app = wait_for(find, 20, "the program on the accessibility bus")
        return self.app

    def nodes(self):
        return walk(self.accessible())

    def label(self, description):
        """The text of the label that the screen reader knows by that description."""
        for node in self.nodes():
            if node.description == description:
                return shown_text(node.name)
        raise Failure(f"no label described as {description!r}")

    def wait_label(self, description, text, seconds=5):
        wait_for(lambda: self.label(description) == text, seconds,
                 f"{description} to read {text!r} (it reads {self.label(description)!r})")

    def click(self, button, repeat=1):
        x, y = BUTTONS[button]
        self.server.click_at(self.origin[0] + x, self.origin[1] + y, repeat)

    def exercise(self):
        """The dividend and the divisor on the window, e.g. ("37,71", 3)."""
        divisor = self.label(DIVISOR)
        check(divisor.endswith(" = "), f"divisor text {divisor!r}")
        return self.label(DIVIDEND), int(divisor[:-3])

    def solve(self):
        """Types the expected answer into an empty answer, checks it, and
        waits for «верно»; returns the exercise as text."""
        dividend, divisor = self.exercise()
        answer = expected_answer(dividend, divisor)
        for key in answer:
            self.click(key)
        self.wait_label(ANSWER, answer)
        self.click(CHECK)
        self.wait_label(VERDICT, "верно")
        return f"{dividend} : {divisor} = {answer}"

    def check_verdict_green(self, shot):
        """Takes a screenshot and checks that the verdict box shows «верно» in green."""
        self.server.screenshot(shot)
        left, top = self.origin
        box_left, box_top, width, height = VERDICT_BOX
        green = self.server.count_colour(shot, (left + box_left, top + box_top, width, height), GREEN)
        check(green > 50, f"only {green} green pixels in the verdict box")

    def end_with_escape(self):
        """Esc must end the program with exit code 0."""
        self.server.key("Escape")
        code = self.wait_exit()
        check(code == 0, f"exit code {code}")

    def wait_window(self, title="Delenie", seconds=20):
        """Waits for the program's window to be shown; fails at once if the
        program ends first."""
        def shown():
            code = self.process.poll()
            if code is not None:
                raise Failure(f"the program ended with code {code} before its window was shown")
            return self.server.window_id(title)
        return wait_for(shown, seconds, f"the window {title!r} to be shown")

    def wait_exit(self, seconds=10):
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end") from None

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def shown_text(spoken):
    """What a label shows, from the words a screen reader reads it by: the
    window says a number's comma as «запятая» and «=» as «равно»
    («61 запятая 08», «4 равно» for «61,08», «4 = »)."""
    shown = ""
    for word in spoken.split(" ") if spoken else []:
        if word == "запятая":
            shown += ","
        elif word == "равно":
            shown += " = "
        else:
            shown += ("" if shown == "" or shown.endswith((",", " ")) else " ") + word
    return shown


def expected_answer(dividend, divisor):
    """The quotient's text, computed in exact decimal arithmetic."""
    from decimal import Decimal
    quotient = (Decimal(dividend.replace(",", ".")) / divisor).normalize()
    return format(quotient, "f").replace(".", ",")


def random_points(rng, count):
    """Random points on the screen inside the window, none on «Выход» or
    within 2 pixels of it."""
    points = []
    left, top, width, height = EXIT_BUTTON
    while len(points) < count:
        x, y = rng.randrange(WINDOW_SIZE[0]), rng.randrange(WINDOW_SIZE[1])
        if not (left - 2 <= x < left + width + 2 and top - 2 <= y < top + height + 2):
            points.append((WINDOW_LEFT + x, WINDOW_TOP + y))
    return points


def run_cases(cases, run_one, name=None):
    """Runs run_one(case) for each case of a table, printing each failure
    (after the case's name, if name(case) gives one); exit code 0 when all
    passed, else 1."""
    failed = 0
    for case in cases:
        try:
            run_one(case)
        except Failure as failure:
            failed += 1
            label = f" {name(case)}" if name else ""
            print(f"FAILED{label}: {failure}", file=sys.stderr)
    print(f"{len(cases) - failed} passed, {failed} failed")
    return 1 if failed else 0


@contextlib.contextmanager
def running(program_path, size="1024x768x24", dpi=None, **program_options):
    """An Xvfb server of its own (of that size and dots per inch) with the
    program started on it: yields (server, program), and ends both however
    the block ends. program_options go to Program."""
    with Xvfb(size, dpi) as server, Program(server, program_path, **program_options) as program:
        yield server, program


# What the tests put behind the window, so that a see-through corner shows it.
BACKDROP = (32, 64, 160)


def corners_see_through(server, shot, place):
    """Each of the window's four corner pixels shows what lies behind the
    window (blue, see BACKDROP), as its outside neighbour does: neither a
    white nor a black square. Returns a description of those that do not."""
    left, top, width, height = place
    right, bottom = left + width - 1, top + height - 1
    wrong = []
    for x, y, dx, dy in ((left, top, -1, -1), (right, top, 1, -1), (left, bottom, -1, 1), (right, bottom, 1, 1)):
        corner = server.pixel(shot, x, y)
        outside = server.pixel(shot, x + dx, y + dy)
        # The desktop behind is blue; a shadow around the window only darkens it.
        blue = corner[2] > corner[1] + 30 and corner[2] > corner[0] + 30
        if not blue or max(abs(a - b) for a, b in zip(corner, outside)) > 40:
            wrong.append(f"{x},{y} is {corner} beside {outside}")
    return wrong


def check_corners(server, shot, place):
    """Rests the pointer on the empty card, away from the corners, waits for
    the card to be painted white on a screenshot (shot), and checks the
    window's corners on it."""
    left, top = place[:2]
    server.point_at(left + 196, top + 300)
    wait_for(lambda: server.screenshot(shot) or server.pixel(shot, left + 100, top + 300) == (255, 255, 255),
             10, "the card painted white")
    wrong = corners_see_through(server, shot, place)
    check(not wrong, "corners drawn: " + "; ".join(wrong))


def run_test(test):
    """Runs a test function: exit code 0, or 1 with the failure printed."""
    try:
        test()
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    return 0
