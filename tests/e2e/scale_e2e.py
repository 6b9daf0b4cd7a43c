"""The window's scale whatever the environment says: absurd QT_SCALE_FACTOR
values, QT_FONT_DPI=10000, and honest 2x and 192 dpi on a 1280 x 1024
screen, where the window would end at y = 1264. Each time the window is
drawn at a scale from 1 to the largest that fits from 120, 40, painted and
read by the screen reader, with one line on standard error when the value
was replaced and none when it was kept, and Esc ends it with code 0.

  scale_e2e.py PROGRAM"""

import os
import sys
import tempfile

from .desktop_session import check, run_cases, running, wait_for, BUTTONS, WINDOW_LEFT, WINDOW_SIZE, WINDOW_TOP
from .form import EXIT

# 40 / 25 = 1.6 is the largest fitting scale on 1280 x 1024 that keeps the
# corner at 120, 40: the window is 629 x 979 and ends at y = 1019.
AT_ONE = (WINDOW_LEFT, WINDOW_TOP, *WINDOW_SIZE)
FITTING_1280x1024 = (WINDOW_LEFT, WINDOW_TOP, round(1.6 * WINDOW_SIZE[0]), round(1.6 * WINDOW_SIZE[1]))

CASES = [
    # name, screen, environment, Xft.dpi, window, replaced
    ("QT_SCALE_FACTOR=1000", "1280x1024", {"QT_SCALE_FACTOR": "1000"}, None, FITTING_1280x1024, True),
    ("QT_SCALE_FACTOR=1e308", "1280x1024", {"QT_SCALE_FACTOR": "1e308"}, None, FITTING_1280x1024, True),
    ("QT_SCALE_FACTOR=inf", "1280x1024", {"QT_SCALE_FACTOR": "inf"}, None, FITTING_1280x1024, True),
    ("QT_SCALE_FACTOR=0", "1280x1024", {"QT_SCALE_FACTOR": "0"}, None, AT_ONE, True),
    ("QT_SCALE_FACTOR=-1", "1280x1024", {"QT_SCALE_FACTOR": "-1"}, None, AT_ONE, True),
    ("QT_SCALE_FACTOR=nan", "1280x1024", {"QT_SCALE_FACTOR": "nan"}, None, AT_ONE, True),
    ("QT_SCALE_FACTOR=0.5", "1280x1024", {"QT_SCALE_FACTOR": "0.5"}, None, AT_ONE, True),
    ("QT_FONT_DPI=10000", "1280x1024", {"QT_FONT_DPI": "10000"}, None, FITTING_1280x1024, True),
    ("Xft.dpi 10000", "1280x1024", {}, 10000, FITTING_1280x1024, True),
    ("QT_SCALE_FACTOR=2 on 1280x1024", "1280x1024", {"QT_SCALE_FACTOR": "2"}, None, FITTING_1280x1024, True),
    ("192 dpi on 1280x1024", "1280x1024", {}, 192, FITTING_1280x1024, True),
    # 0.5 on a 192-dpi screen is 1 in all: nothing to replace.
    ("QT_SCALE_FACTOR=0.5 at 192 dpi", "1280x1024", {"QT_SCALE_FACTOR": "0.5"}, 192, AT_ONE, False),
    ("QT_SCALE_FACTOR=1.25, which fits", "1280x1024", {"QT_SCALE_FACTOR": "1.25"}, None,
     (WINDOW_LEFT, WINDOW_TOP, round(1.25 * WINDOW_SIZE[0]), round(1.25 * WINDOW_SIZE[1])), False),
]


def run(program_path, case, shots):
    name, size, env, dpi, expected, replaced = case
    errors_path = os.path.join(shots, "stderr.txt")
    with open(errors_path, "w") as errors, \
            running(program_path, size=f"{size}x24", dpi=dpi, env=env, stderr=errors) as (server, program):
        program.wait_window()
        # The screen reader reads the exercise, after a second start too.
        program.exercise()
        geometry = server.window_geometry("Delenie")
        check(geometry == expected, f"{name}: window at {geometry}, not {expected}")
        left, top, width, height = geometry
        shot = os.path.join(shots, "scaled.png")
        # The card is painted (white in the middle) and the keypad's last row
        # is on the screen, drawn (the «Выход» key is not black).
        exit_x, exit_y = BUTTONS[EXIT]
        exit_key = (left + round(exit_x * width / WINDOW_SIZE[0]), top + round(exit_y * height / WINDOW_SIZE[1]))

        def painted():
            server.screenshot(shot)
            return (server.pixel(shot, left + width // 2, top + height // 2) == (255, 255, 255)
                    and server.pixel(shot, *exit_key) != (0, 0, 0))
        wait_for(painted, 10, f"{name}: the card and «Выход» at {exit_key} to be painted")
        program.end_with_escape()
    with open(errors_path) as errors:
        lines = errors.read().splitlines()
    if replaced:
        check(len(lines) == 1 and lines[0].startswith("delenie: "), f"{name}: standard error {lines}")
    else:
        check(lines == [], f"{name}: standard error {lines}")
    print(f"{name}: window {geometry}{'; ' + lines[0] if lines else ''}")


def main():
    with tempfile.TemporaryDirectory() as shots:
        return run_cases(CASES, lambda case: run(sys.argv[1], case, shots))


if __name__ == "__main__":
    sys.exit(main())
