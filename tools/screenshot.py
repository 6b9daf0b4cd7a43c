#!/usr/bin/python3
"""Takes a screenshot of the real window on Xvfb, an exercise solved:
tools/screenshot.py build/qt/delenie docs/screenshot.png [--scale 2]
Run it under dbus-run-session."""

import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from e2e.desktop_session import Program, Xvfb, WINDOW_LEFT, WINDOW_SIZE, WINDOW_TOP  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("output")
    parser.add_argument("--scale", type=int, default=1)
    args = parser.parse_args()
    server = Xvfb("1920x1440x24")
    env = {"QT_SCALE_FACTOR": str(args.scale)} if args.scale != 1 else {}
    program = Program(server, args.program, env=env)
    try:
        if args.scale == 1:
            program.solve()
        else:
            program.wait_label("ответ", "")
        full = args.output + ".full.png"
        server.screenshot(full)
        width, height = WINDOW_SIZE[0] * args.scale, WINDOW_SIZE[1] * args.scale
        size = f"{width}x{height}+{WINDOW_LEFT}+{WINDOW_TOP}"
        # Corners outside the window's shape are shown transparent.
        server.run("convert", full, "-crop", size, "+repage", "-fill", "none", "-draw", "color 0,0 floodfill",
                   "-draw", f"color {width - 1},0 floodfill",
                   "-draw", f"color 0,{height - 1} floodfill",
                   "-draw", f"color {width - 1},{height - 1} floodfill", args.output)
        os.remove(full)
    finally:
        program.kill()
        server.close()


if __name__ == "__main__":
    main()
