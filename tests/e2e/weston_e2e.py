"""The real program under Weston, as a native Wayland client (Qt's choice
in a Wayland session) or through Xwayland (QT_QPA_PLATFORM=xcb): its window
shown with see-through corners, a key clicked, an exercise solved, and Esc
ending it with code 0, its window gone from the compositor.

  weston_e2e.py PROGRAM [--xwayland]"""

import os
import sys
import tempfile

from .desktop_session import Program, check, check_corners, run_test, wait_for, WINDOW_LEFT, WINDOW_SIZE, WINDOW_TOP
from .weston_session import Weston
from .form import ANSWER, BACKSPACE


def run(program_path, xwayland, shots):
    window_size = WINDOW_SIZE
    with Weston(xwayland=xwayland) as weston, \
            Program(weston, program_path, env={"QT_QPA_PLATFORM": "xcb"} if xwayland else {}) as program:
        program.exercise()  # waits until it is on the accessibility bus
        # Xwayland is the Wayland client of an X program's window.
        pid = None if xwayland else program.process.pid
        role, place = wait_for(lambda: weston.window_of(pid), 20, "the window on Weston")
        left, top, width, height = place
        if xwayland:
            # Weston's X window manager frames an X window with a shadow
            # of its own, as wide on every side.
            margin_x, margin_y = (width - window_size[0]) // 2, (height - window_size[1]) // 2
            check(margin_x == margin_y >= 0, f"frame of {width} x {height}")
            left, top, width, height = place = (left + margin_x, top + margin_y, *window_size)
        check((width, height) == window_size, f"window {width} x {height}")
        if xwayland:
            check(role != "xdg_toplevel", f"the window is Xwayland's, not a native one ({role})")
            # Weston's X window manager keeps the place the program asks for.
            check((left, top) == (WINDOW_LEFT, WINDOW_TOP), f"window at {left}, {top}")
        else:
            check(role == "xdg_toplevel", f"the window is the program's own Wayland window ({role})")
        program.origin = (left, top)

        check_corners(weston, os.path.join(shots, "start.png"), place)

        program.click("7")
        program.wait_label(ANSWER, "7")
        program.click(BACKSPACE)
        program.wait_label(ANSWER, "")
        solved = program.solve()
        program.check_verdict_green(os.path.join(shots, "solved.png"))

        program.end_with_escape()
        wait_for(lambda: weston.window_of(pid) is None, 5, "the window to leave Weston")
        how = "through Xwayland" if xwayland else "as a Wayland client"
        print(f"{how}: window at {left}, {top}, corners see-through; solved {solved}; Esc ended it with code 0")


def main():
    with tempfile.TemporaryDirectory() as shots:
        return run_test(lambda: run(sys.argv[1], "--xwayland" in sys.argv[2:], shots))


if __name__ == "__main__":
    sys.exit(main())
