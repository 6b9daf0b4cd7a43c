"""The window on a screen of 144 dots per inch (150 %, Wine's LogPixels):
590 × 918 pixels, still at 120, 40, its corners cut by a region of the
scaled size, the exercise line still chained, and a key that works where it
stands when scaled.

  hidpi_e2e.py --program delenie.exe --probe delenie_probe.exe --work DIR"""

import sys

from . import region
from .wine_session import WINDOW_LEFT, WINDOW_TOP, check, test_main

SCALE = 1.5
WIDTH, HEIGHT, CORNER = 590, 918, 38  # 393, 612 and 25 scaled, rounded


def scaled(session, options):
    shown = session.start(options.program)
    geometry = shown.geometry()
    check(geometry == (WINDOW_LEFT, WINDOW_TOP, WIDTH, HEIGHT), f"window at {geometry}")
    wrong = region.corner_mistakes(shown.wait_painted("program.png"), WINDOW_LEFT, WINDOW_TOP, WIDTH, HEIGHT, CORNER)
    check(not wrong, f"{len(wrong)} corner pixels on the wrong side of the region, e.g. {wrong[:5]}")
    shown.end_with_escape()

    window = session.start(options.probe)
    window.exercise()
    check(window.box("делимое")[:2] == (30, 188), f"the dividend at {window.box('делимое')}")
    window.check_line_chained()
    window.click("7", scale=SCALE)
    window.wait_text("ответ", "7")
    window.end_with_escape()
    print(f"{WIDTH} × {HEIGHT} at {WINDOW_LEFT}, {WINDOW_TOP}; the exercise line chained; keys where they stand")


if __name__ == "__main__":
    sys.exit(test_main(scaled, log_pixels=144))
