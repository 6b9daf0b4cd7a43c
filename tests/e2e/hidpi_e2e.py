"""The window on a scaled screen, once by QT_SCALE_FACTOR=2 and once on a
192-dpi screen (Xft.dpi): it grows to twice its size in device pixels at
its unscaled place on the screen, its rounded shape follows, the exercise
line still chains, and a screen reader finds every control at its true
place in screen pixels."""

import os
import sys
import tempfile

from .accessible_tree import check_places
from .desktop_session import Failure, check, run_test, running, WINDOW_LEFT, WINDOW_SIZE, WINDOW_TOP
from .form import ANSWER, DIVIDEND, DIVISOR, OPERATOR, place

LINE = [DIVIDEND, OPERATOR, DIVISOR, ANSWER]


def extents(program, description):
    import pyatspi
    for node in program.nodes():
        if node.description == description:
            box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            return box.x, box.y, box.width, box.height
    raise Failure(f"no label described as {description!r}")


def run(program_path, how, shots):
    scaled_by_factor = how == "scale factor"
    width, height = 2 * WINDOW_SIZE[0], 2 * WINDOW_SIZE[1]
    with running(program_path, size="1600x1400x24", dpi=None if scaled_by_factor else 192,
                 env={"QT_SCALE_FACTOR": "2"} if scaled_by_factor else {}) as (server, program):
        program.exercise()
        geometry = server.window_geometry("Delenie")
        check(geometry == (WINDOW_LEFT, WINDOW_TOP, width, height), f"{how}: window at {geometry}")

        shot = os.path.join(shots, "scaled.png")
        server.screenshot(shot)
        right, bottom = WINDOW_LEFT + width - 1, WINDOW_TOP + height - 1
        for x, y in [(WINDOW_LEFT, WINDOW_TOP), (right, WINDOW_TOP), (WINDOW_LEFT, bottom), (right, bottom),
                     (WINDOW_LEFT + 4, WINDOW_TOP + 4)]:
            check(server.pixel(shot, x, y) == (0, 0, 0), f"{how}: pixel {x},{y} outside the shape is drawn")
        check(server.pixel(shot, WINDOW_LEFT + 400, WINDOW_TOP + 600) == (255, 255, 255), f"{how}: card not white")
        # The shape's straight edges reach the window's edges once past the corners.
        check(server.pixel(shot, WINDOW_LEFT + 26, WINDOW_TOP) != (0, 0, 0), f"{how}: top edge cut")
        check(server.pixel(shot, WINDOW_LEFT, WINDOW_TOP + 26) != (0, 0, 0), f"{how}: left edge cut")

        # The dividend's digits are drawn at twice their place.
        dividend_left, dividend_top = place("L_pr1")[:2]
        ink = server.count_colour(shot, (WINDOW_LEFT + 2 * dividend_left, WINDOW_TOP + 2 * dividend_top, 60, 70),
                                  (0, 0, 0))
        check(ink > 100, f"{how}: no dividend text at its scaled place ({ink} black pixels)")
        boxes = [extents(program, d) for d in LINE]
        for before, after in zip(boxes, boxes[1:]):
            check(before[0] + before[2] == after[0], f"{how}: the exercise line does not chain: {boxes}")
        dividend = boxes[0][:2]
        wanted = (WINDOW_LEFT + 2 * dividend_left, WINDOW_TOP + 2 * dividend_top)
        check(dividend == wanted, f"{how}: the dividend is at {dividend} for a screen reader, not {wanted}")
        check_places(program, 2, f"{how}: ")
        print(f"{how}: window {geometry}, exercise line {boxes}")
        program.end_with_escape()


def main():
    def both():
        with tempfile.TemporaryDirectory() as shots:
            for how in ("scale factor", "192 dpi"):
                run(sys.argv[1], how, shots)
    return run_test(both)


if __name__ == "__main__":
    sys.exit(main())
