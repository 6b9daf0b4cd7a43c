"""The window on a screen of 144 dots per inch (150 %, Wine's LogPixels):
the form's size scaled by 1.5 (590 × 918), still at its place on the
screen, its corners cut by a region of the scaled size, the exercise line still chained, and a key that works where it
stands when scaled.

  hidpi_e2e.py --program delenie.exe --probe delenie_probe.exe --work DIR"""

import sys

from . import region
from .wine_session import WINDOW_LEFT, WINDOW_TOP, check, test_main
from e2e.form import ANSWER, CORNER_ELLIPSE, DIVIDEND, WINDOW_SIZE, place

LOG_PIXELS = 144
SCALE = LOG_PIXELS / 96


def scaled(value):
    """A length at 96 dpi on this screen, rounded half up as MulDiv does."""
    return (value * LOG_PIXELS + 48) // 96


WIDTH, HEIGHT, CORNER = scaled(WINDOW_SIZE[0]), scaled(WINDOW_SIZE[1]), scaled(CORNER_ELLIPSE)


def scaled_window(session, options):
    shown = session.start(options.program)
    geometry = shown.geometry()
    check(geometry == (WINDOW_LEFT, WINDOW_TOP, WIDTH, HEIGHT), f"window at {geometry}")
    wrong = region.corner_mistakes(shown.wait_painted("program.png"), WINDOW_LEFT, WINDOW_TOP, WIDTH, HEIGHT, CORNER)
    check(not wrong, f"{len(wrong)} corner pixels on the wrong side of the region, e.g. {wrong[:5]}")
    shown.end_with_escape()

    window = session.start(options.probe)
    window.exercise()
    dividend = tuple(scaled(v) for v in place("L_pr1")[:2])
    check(window.box(DIVIDEND)[:2] == dividend, f"the dividend at {window.box(DIVIDEND)}, not {dividend}")
    window.check_line_chained()
    window.click("7", scale=SCALE)
    window.wait_text(ANSWER, "7")
    window.end_with_escape()
    print(f"{WIDTH} × {HEIGHT} at {WINDOW_LEFT}, {WINDOW_TOP}; the exercise line chained; keys where they stand")


if __name__ == "__main__":
    sys.exit(test_main(scaled_window, log_pixels=LOG_PIXELS))
