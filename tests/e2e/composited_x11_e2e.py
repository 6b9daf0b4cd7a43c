"""The real program on an X server under a compositing window manager
(xfwm4 with its compositor on), a blue window behind it: the window at its
place, drawn with an alpha channel, its corners showing the blue behind, and
Esc, with no click first, ending it with code 0."""

import os
import subprocess
import sys
import tempfile

from .desktop_session import (BACKDROP, Program, Xvfb, check, check_corners, end_process, run_test, wait_for, WINDOW_LEFT,
                              WINDOW_SIZE, WINDOW_TOP)


def run(program_path, shots):
    server = Xvfb()
    started = []
    program = None
    try:
        started.append(subprocess.Popen(["xfwm4", "--compositor=on", "--vblank=off"], env=server.env(),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_for(lambda: "window id" in server.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"), 20,
                 "xfwm4 to manage the screen")
        colour = "#{:02x}{:02x}{:02x}".format(*BACKDROP)
        started.append(subprocess.Popen(["xmessage", "-bg", colour, "-fg", colour, "-geometry", "1000x740+0+0", " "],
                                        env=server.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_for(lambda: server.window_id("xmessage"), 20, "the blue window behind")

        program = Program(server, program_path)
        program.exercise()  # waits until it is on the accessibility bus
        place = server.window_geometry("Delenie")
        check(place == (WINDOW_LEFT, WINDOW_TOP, *WINDOW_SIZE), f"window at {place}")
        depth = server.run("xwininfo", "-name", "Delenie").split("Depth:")[1].split()[0]
        check(depth == "32", f"the window has no alpha channel under the compositor (depth {depth})")

        check_corners(server, os.path.join(shots, "start.png"), place)

        program.end_with_escape()
        print(f"under xfwm4's compositor: window at {WINDOW_LEFT}, {WINDOW_TOP} with an alpha channel, "
              "corners see-through; "
              "Esc ended it with code 0")
    finally:
        if program is not None:
            program.kill()
        for process in reversed(started):
            end_process(process)
        server.close()


def main():
    with tempfile.TemporaryDirectory() as shots:
        return run_test(lambda: run(sys.argv[1], shots))


if __name__ == "__main__":
    sys.exit(main())
