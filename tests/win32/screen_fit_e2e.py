"""The window on a screen of one size at 100 %, 125 %, 150 % and 200 %
(Wine's LogPixels 96, 120, 144, 192), with or without a taskbar along the
bottom (the X root window's _NET_WORKAREA, which Wine takes as the work
area): at 120, 40, wholly inside the work area, as large as the DPI asks or
as large as fits, every key there, and the bottom row of keys and «Выход»
working where the window draws them.

  screen_fit_e2e.py --probe delenie_probe.exe --work DIR --screen 1366x768 [--taskbar 40]"""

import argparse
import os
import sys

from e2e.form import ANSWER, CONTROLS, WINDOW_SIZE, bound_to
from .wine_session import WINDOW_LEFT, WINDOW_TOP, Session, check, run_test, wait_for

DPIS = (96, 120, 144, 192)
KEYS = sum(1 for control in CONTROLS if control["kind"] == "SpeedButton")


def item_name(button):
    """What the probe names a button by: its name for a screen reader."""
    return button["accessibleName"] or button["caption"]


DIGITS = {button["caption"]: item_name(button) for button in bound_to("Digit")}
# The bottom row and «Выход», which ran off a school laptop's screen, with
# the answer each press leaves.
PRESSES = ((DIGITS["1"], "1"), (DIGITS["0"], "10"), (item_name(bound_to("Comma")[0]), "10,"),
           (item_name(bound_to("Backspace")[0]), "10"))
EXIT = item_name(bound_to("Exit")[0])


def scaled(pixels, dpi):
    """A length of the form at a DPI, rounded as Windows' MulDiv does."""
    return (pixels * dpi + 48) // 96


def drawn_dpi(height, dpi):
    """The DPI from 96 up to dpi at which the form is that high, if any."""
    return next((d for d in range(96, dpi + 1) if scaled(WINDOW_SIZE[1], d) == height), None)


def one_dpi(work, probe, screen, taskbar, dpi):
    screen_width, whole_height = (int(v) for v in screen.split("x"))
    screen_height = whole_height - taskbar  # the work area's bottom
    session = Session(os.path.join(work, str(dpi)), log_pixels=dpi, screen=screen)
    try:
        if taskbar:
            session.server.run("xprop", "-root", "-f", "_NET_WORKAREA", "32c", "-set", "_NET_WORKAREA",
                               f"0, 0, {screen_width}, {screen_height}")
        window = session.start(probe)
        left, top, width, height = window.geometry()
        check((left, top) == (WINDOW_LEFT, WINDOW_TOP), f"{dpi} dpi: the window at {left}, {top}")
        check(left + width <= screen_width and top + height <= screen_height,
              f"{dpi} dpi: {width} × {height} at {left}, {top} runs off the work area {screen_width} × {screen_height}")
        drawn = drawn_dpi(height, dpi)
        check(drawn is not None and width == scaled(WINDOW_SIZE[0], drawn),
              f"{dpi} dpi: {width} × {height} is no size of the form")
        # As large as it may be: the DPI's own size, or one step more would not fit.
        check(drawn == dpi or top + scaled(WINDOW_SIZE[1], drawn + 1) > screen_height
              or left + scaled(WINDOW_SIZE[0], drawn + 1) > screen_width,
              f"{dpi} dpi: drawn at {drawn}, which is not the most")

        wait_for(lambda: len([k for k, v in window.items.items() if v[0] == "button"]) == KEYS, 20, "the keys")
        with window.lock:
            keys = {name: box for name, (role, box, _) in window.items.items() if role == "button"}
        for name, box in keys.items():
            check(0 <= left + box[0] and left + box[2] <= screen_width and top + box[3] <= screen_height,
                  f"{dpi} dpi: «{name}» at {box} off the screen")

        def press(name):
            box = keys[name]
            session.server.click_at(left + (box[0] + box[2]) // 2, top + (box[1] + box[3]) // 2)
        window.exercise()
        for name, answer in PRESSES:
            press(name)
            window.wait_text(ANSWER, answer)
        press(EXIT)
        code = window.wait_exit("«Выход»")
        check(code == 0, f"«Выход»: exit code {code}")
        print(f"{dpi} dpi on {screen}, work area {screen_width} × {screen_height}: {width} × {height} "
              f"(drawn at {drawn} dpi), keys inside and working")
    finally:
        session.close()


def main():
    parser = argparse.ArgumentParser()
    for name in ("probe", "work", "screen"):
        parser.add_argument(f"--{name}", required=True)
    parser.add_argument("--taskbar", type=int, default=0, help="rows the taskbar takes at the bottom")
    options = parser.parse_args()

    def test():
        for dpi in DPIS:
            one_dpi(options.work, options.probe, options.screen, options.taskbar, dpi)
    return run_test(test)


if __name__ == "__main__":
    sys.exit(main())
