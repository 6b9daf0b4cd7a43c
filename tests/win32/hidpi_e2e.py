"""The window on a screen of 144 dots per inch (150 %, Wine's LogPixels):
590 × 918 pixels, still at 120, 40, its corners cut by a region of the
scaled size, the exercise line still chained, and a key that works where it
stands when scaled.

  hidpi_e2e.py --program delenie.exe --probe delenie_probe.exe --work DIR"""

import argparse
import subprocess
import sys

import region
from wine_session import WINDOW_LEFT, WINDOW_TOP, check, session_test

SCALE = 1.5
WIDTH, HEIGHT, CORNER = 590, 918, 38  # 393, 612 and 25 scaled, rounded


def corner_mistakes(screenshot):
    crop = subprocess.run(["convert", screenshot, "-crop", f"{WIDTH}x{HEIGHT}+{WINDOW_LEFT}+{WINDOW_TOP}",
                           "+repage", "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    wrong = []
    for x, y in region.corner_pixels(WIDTH, HEIGHT, CORNER):
        offset = 3 * (y * WIDTH + x)
        if (crop[offset:offset + 3] == b"\0\0\0") == region.inside(x, y, WIDTH, HEIGHT, CORNER):
            wrong.append((x, y))
    return wrong


def scaled(session, program, probe):
    shown = session.start(program)
    geometry = shown.geometry()
    check(geometry == (WINDOW_LEFT, WINDOW_TOP, WIDTH, HEIGHT), f"window at {geometry}")
    wrong = corner_mistakes(shown.wait_painted("program.png"))
    check(not wrong, f"{len(wrong)} corner pixels on the wrong side of the region, e.g. {wrong[:5]}")
    shown.key("Escape")
    check(shown.wait_exit("Esc") == 0, "Esc: exit code not 0")

    window = session.start(probe)
    window.exercise()
    check(window.box("делимое")[:2] == (30, 188), f"the dividend at {window.box('делимое')}")
    for first, second in (("делимое", "знак действия"), ("знак действия", "делитель"), ("делитель", "ответ")):
        check(window.box(first)[2] == window.box(second)[0],
              f"{second} at {window.box(second)} does not follow {first} at {window.box(first)}")
    window.click("7", scale=SCALE)
    window.wait_text("ответ", "7")
    window.key("Escape")
    check(window.wait_exit("Esc") == 0, "Esc: exit code not 0")
    print(f"{WIDTH} × {HEIGHT} at {WINDOW_LEFT}, {WINDOW_TOP}; the exercise line chained; keys where they stand")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--work", required=True)
    options = parser.parse_args()
    return session_test(options.work, lambda session: scaled(session, options.program, options.probe),
                        log_pixels=144)


if __name__ == "__main__":
    sys.exit(main())
