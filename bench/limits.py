#!/usr/bin/python3
"""The least open-file and address-space limits the program works under, in
each kind of session the tests make, beside the figure the program's own
check asks for.

  bench/limits.py [--build build] [--program P] [--stack KIB] [--limit nofile|as]
                  [--session x11|x11-bus|wayland]...

Sessions: X11 with no session bus; X11 with a session bus, on which the
accessibility bus starts when the program asks for it; the program as a
native Wayland client of a Weston of its own, on that bus. A run works when
the window is shown, an exercise is solved (read through AT-SPI where there
is a bus; a key clicked where there is none), Esc ends it with exit code 0
and it writes nothing on standard error. Limits are set as `ulimit -n` and
`ulimit -v` set them, soft and hard alike; --stack sets the stack limit
(`ulimit -s`), which is the size of every thread's stack.

For each session and limit, printed: the least limit that works (found by
bisection, to one descriptor and to 1024 KiB), the figure the program names
when it refuses, and how far the two are apart. The check is right where
its figure is at least the least working limit everywhere (the margin is
not negative). The program refuses below its figure, so the least working
limit shows no lower than the figure: to find what the window itself needs,
as the figures in qt/startup/descriptor_limit.cpp and
address_space_limit.cpp were found, measure a build with those figures set
to 0."""

import argparse
import contextlib
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from e2e.desktop_session import Failure, Program, Xvfb, end_process  # noqa: E402
from e2e.weston_session import Weston  # noqa: E402

OPTION = {"nofile": "--nofile", "as": "--as"}
# The figure named in the refusal line.
NEEDS = {"nofile": re.compile(r"ulimit -n\) is \d+, the window needs (\d+)$"),
         "as": re.compile(r"ulimit -v\) is \d+ KiB, the window needs (\d+) KiB$")}
UNIT = {"nofile": 1, "as": 1024}  # bytes a figure stands for, as prlimit takes them


@contextlib.contextmanager
def session_bus():
    """A session bus of its own and a runtime folder, as run_e2e.sh gives a test."""
    runtime = tempfile.mkdtemp(prefix="delenie-limits-")
    os.chmod(runtime, 0o700)
    daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                              env=dict(os.environ, XDG_RUNTIME_DIR=runtime))
    address = daemon.stdout.readline().strip()
    saved = {name: os.environ.get(name) for name in ("DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")}
    os.environ.update(DBUS_SESSION_BUS_ADDRESS=address, XDG_RUNTIME_DIR=runtime)
    try:
        yield
    finally:
        for name, value in saved.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value
        end_process(daemon)
        subprocess.run(["rm", "-rf", runtime], check=False)


def wrapper(kind, value, stack):
    limits = [f"{OPTION[kind]}={value * UNIT[kind]}"]
    if stack:
        limits.append(f"--stack={stack * 1024}")
    return ["prlimit", *limits, "--"]


def works(server, program_path, kind, value, stack, bus, wayland):
    """Whether one run under the limit works, and its standard error."""
    with tempfile.TemporaryFile("w+") as errors:
        unset = () if bus else ("DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")
        env = {} if wayland else {"QT_QPA_PLATFORM": "xcb"}
        with Program(server, program_path, env=env, unset=unset, stderr=errors,
                     wrapper=wrapper(kind, value, stack)) as program:
            try:
                if wayland:
                    program.origin = server.wait_window_of(program.process)[1][:2]
                else:
                    program.wait_window()
                if bus:
                    program.solve()
                else:
                    program.click("7")
                program.end_with_escape()
                ok = True
            except Exception:  # noqa: BLE001 - a failure, or the accessibility bus losing the program
                ok = False
        errors.seek(0)
        text = errors.read()
        return ok and not text, text


def programs_figure(server, program_path, kind, stack, bus, wayland):
    """The limit the program's refusal names, asked under a limit it should
    refuse; None where it names none."""
    low = {"nofile": 5, "as": 80000}[kind]
    text = works(server, program_path, kind, low, stack, bus, wayland)[1].strip()
    found = NEEDS[kind].search(text.splitlines()[-1]) if text else None
    return int(found.group(1)) if found else None


def least_working(server, program_path, kind, stack, bus, wayland):
    """The least limit that works, by bisection: to one descriptor, to 1024
    KiB of address space."""
    low, high, step = {"nofile": (4, 64, 1), "as": (64000, 512000, 1024)}[kind]
    ceiling = high * 16
    while not works(server, program_path, kind, high, stack, bus, wayland)[0]:
        low, high = high, high * 2
        if high > ceiling:
            raise Failure(f"the program does not work under {kind} {low}")
    while high - low > step:
        middle = (low + high) // 2
        if works(server, program_path, kind, middle, stack, bus, wayland)[0]:
            high = middle
        else:
            low = middle
    return high


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--program", help="the program to measure, if not the build's")
    parser.add_argument("--stack", type=int, help="the stack limit in KiB (ulimit -s)")
    parser.add_argument("--limit", choices=sorted(OPTION), help="only this limit")
    parser.add_argument("--session", action="append", choices=["x11", "x11-bus", "wayland"],
                        help="only these sessions")
    args = parser.parse_args()
    program_path = os.path.abspath(args.program or os.path.join(args.build, "qt", "delenie"))

    print(f"stack limit: {args.stack or 'as inherited'} KiB")
    print(f"{'session':50}{'limit':>8}{'least working':>15}{'check asks':>12}{'margin':>9}")

    def measure(name, server, bus, wayland):
        for kind in [args.limit] if args.limit else ["nofile", "as"]:
            figure = programs_figure(server, program_path, kind, args.stack, bus, wayland)
            least = least_working(server, program_path, kind, args.stack, bus, wayland)
            asks, margin = ("none", "") if figure is None else (figure, figure - least)
            print(f"{name:50}{kind:>8}{least:15d}{asks:>12}{margin:>9}", flush=True)

    sessions = args.session or ["x11", "x11-bus", "wayland"]
    if "x11" in sessions:
        with Xvfb() as server:
            measure("X11, no session bus", server, False, False)
    # One bus for both: the accessibility client of this script stays on it.
    with session_bus():
        if "x11-bus" in sessions:
            with Xvfb() as server:
                measure("X11, session and accessibility bus", server, True, False)
        if "wayland" in sessions:
            with Weston() as server:
                measure("Wayland (Weston), session and accessibility bus", server, True, True)


if __name__ == "__main__":
    sys.exit(main())
