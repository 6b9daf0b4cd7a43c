"""The real program on an X server: its place, its shape, a click on a key,
a whole exercise solved, and Esc ending it with code 0."""

import os
import sys
import tempfile

from .desktop_session import check, run_test, running, WINDOW_LEFT, WINDOW_SIZE, WINDOW_TOP
from .form import ANSWER, BACKSPACE


def run(program_path, shots):
    width, height = WINDOW_SIZE
    with running(program_path) as (server, program):
        program.exercise()  # waits until it is on the accessibility bus
        check(server.window_geometry("Delenie") == (WINDOW_LEFT, WINDOW_TOP, width, height),
              f"window at {server.window_geometry('Delenie')}")

        shot = os.path.join(shots, "start.png")
        server.screenshot(shot)
        check(server.pixel(shot, WINDOW_LEFT, WINDOW_TOP) == (0, 0, 0), "the top-left corner pixel is drawn")
        check(server.pixel(shot, WINDOW_LEFT + width - 1, WINDOW_TOP + height - 1) == (0, 0, 0),
              "the bottom-right corner pixel is drawn")
        check(server.pixel(shot, WINDOW_LEFT + 200, WINDOW_TOP + 300) == (255, 255, 255), "the card is not white")

        program.click("1")
        program.wait_label(ANSWER, "1")
        program.click("2", repeat=2)  # a double click
        program.wait_label(ANSWER, "122")
        for _ in range(3):
            program.click(BACKSPACE)
        program.wait_label(ANSWER, "")

        solved = program.solve()
        program.check_verdict_green(os.path.join(shots, "solved.png"))

        program.end_with_escape()
        print(f"solved {solved}; Esc ended the program with code 0")


def main():
    with tempfile.TemporaryDirectory() as shots:
        return run_test(lambda: run(sys.argv[1], shots))


if __name__ == "__main__":
    sys.exit(main())
