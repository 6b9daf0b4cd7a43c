"""Environments the program cannot show its window in: no display (DISPLAY
unset, empty, naming no server, garbage, naming a screen its server lacks;
a Wayland display with no compositor) and Qt platforms that show no window
(vnc, offscreen, minimal and the rest). Each time the program prints one
line, ends with a non-zero exit code and not by a signal, and under strace
opens no file for writing, makes no folder, binds no socket and leaves no
core file. A screen the server has, other than the first, shows the window
and Esc ends it with code 0.

  refusal_e2e.py PROGRAM"""

import os
import resource
import subprocess
import sys
import tempfile

from .desktop_session import Failure, Program, Xvfb, run_cases
from .strace_log import changes_of, leak_check_off, traced

NO_DISPLAY = "delenie: cannot open the display"
NO_WAYLAND = "delenie: cannot open the Wayland display"
NO_WINDOW = "shows no window"
NO_SCREEN = "its server has no screen"


def cases(real_display, runtime):
    x11 = {"QT_QPA_PLATFORM": "xcb"}
    return [
        ("DISPLAY unset", {**x11}, ["DISPLAY"], NO_DISPLAY),
        ("DISPLAY empty", {**x11, "DISPLAY": ""}, [], NO_DISPLAY),
        ("no server on the display", {**x11, "DISPLAY": ":4987"}, [], NO_DISPLAY),
        ("garbage display", {**x11, "DISPLAY": "garbage//::\x01"}, [], NO_DISPLAY),
        ("a screen the server lacks", {**x11, "DISPLAY": f"{real_display}.7"}, [], NO_SCREEN),
        ("the second screen of a one-screen server", {**x11, "DISPLAY": f"{real_display}.1"}, [], NO_SCREEN),
        ("a TCP display that refuses", {**x11, "DISPLAY": "127.0.0.1:4987"}, [], NO_DISPLAY),
        ("Qt's default platform, no display", {},
         ["DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"], NO_DISPLAY),
        ("Wayland with no compositor",
         {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "wayland-none", "XDG_RUNTIME_DIR": runtime}, [],
         NO_WAYLAND),
        ("Wayland with EGL, no compositor",
         {"QT_QPA_PLATFORM": "wayland-egl", "WAYLAND_DISPLAY": "wayland-none", "XDG_RUNTIME_DIR": runtime}, [],
         NO_WAYLAND),
        ("Wayland, then X11 with no server",
         {"QT_QPA_PLATFORM": "wayland;xcb", "WAYLAND_DISPLAY": "wayland-none", "XDG_RUNTIME_DIR": runtime,
          "DISPLAY": ":4987"}, [], NO_WAYLAND),
    ] + [
        (f"platform {name}", {"QT_QPA_PLATFORM": name, "DISPLAY": real_display}, [], NO_WINDOW)
        for name in ["vnc", "vnc:size=800x600", "offscreen", "minimal", "minimalegl", "eglfs", "linuxfb",
                     "vkkhrdisplay", "xcb;offscreen", "bogus", "windows", "cocoa"]
    ]


def run_case(program, name, env, unset, expected, work):
    folder = tempfile.mkdtemp(dir=work)
    log = os.path.join(work, f"{len(os.listdir(work))}.strace")
    environment = dict(os.environ, **env)
    for variable in unset:
        environment.pop(variable, None)
    # A crash would leave a core file in the working folder.
    allow_core = lambda: resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
    result = subprocess.run(traced(log, [program]), env=leak_check_off(environment), cwd=folder,
                            capture_output=True, text=True, timeout=30, preexec_fn=allow_core)
    problems = []
    lines = result.stderr.splitlines()
    if result.returncode <= 0:
        problems.append(f"exit code {result.returncode}")
    if len(lines) != 1 or expected not in lines[0]:
        problems.append(f"standard error {result.stderr!r}")
    if os.listdir(folder):
        problems.append(f"left {os.listdir(folder)} in the working folder")
    problems += changes_of(log)
    if problems:
        raise Failure("; ".join(problems))
    print(f"{name}: {lines[0]} (exit code {result.returncode})")


def second_screen(program):
    """On a server of two screens, DISPLAY naming the second: the window is
    shown there, works, and Esc ends it with code 0."""
    with Xvfb(screens=2) as server:
        server.use_screen(1)
        with tempfile.TemporaryFile("w+") as errors, Program(server, program, stderr=errors) as running:
            running.wait_window()
            solved = running.solve()
            running.end_with_escape()
            errors.seek(0)
            printed = errors.read()
    if printed:
        raise Failure(f"standard error {printed!r}")
    print(f"screen 1 of two: the window worked ({solved}) and Esc ended it with code 0")


def main():
    program = os.path.abspath(sys.argv[1])
    with Xvfb() as server, tempfile.TemporaryDirectory() as work:
        runtime = tempfile.mkdtemp(dir=work)
        os.chmod(runtime, 0o700)
        table = cases(server.display, runtime)
        failed = run_cases(table, lambda case: run_case(program, *case, work), name=lambda case: case[0])
    return run_cases([program], second_screen, name=lambda _: "the second screen") or failed


if __name__ == "__main__":
    sys.exit(main())
