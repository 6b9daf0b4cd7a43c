"""The program under valgrind's memcheck through a scripted session: start,
a few exercises with keys, checks and backspaces, each click that must
change the board seen to change it, then Esc. Any memory error,
or memory definitely lost, fails; the suppressions file names the known
faults of the libraries below the program.

  memcheck_e2e.py PROGRAM SUPPRESSIONS"""

import os
import re
import subprocess
import sys
import tempfile

from .desktop_session import Failure, Xvfb, check, run_test, wait_for, BUTTONS, WINDOW_LEFT, WINDOW_TOP
from .form import BACKSPACE, CHECK, NEXT, place, showing

# Each round's clicks, and whether the board must show a change after each:
# a second comma and a check repeated after it may leave it as it was.
ROUND = [("1", True), ("2", True), (",", True), ("5", True), (BACKSPACE, True), ("7", True), (CHECK, True),
         (",", False), (CHECK, False), (NEXT, True)]


def on_screen(box):
    left, top, width, height = box
    return WINDOW_LEFT + left, WINDOW_TOP + top, width, height


def run(program_path, suppressions, log_path, shots):
    command = ["valgrind", "--tool=memcheck", "--leak-check=full", "--show-leak-kinds=definite",
               "--errors-for-leak-kinds=definite", "--num-callers=40", "--error-exitcode=42",
               f"--suppressions={suppressions}", f"--log-file={log_path}", program_path]
    with Xvfb() as server:
        process = subprocess.Popen(command, env=server.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            shot = os.path.join(shots, "board.png")
            # The exercise line's frame and the verdict box: what the clicks
            # change, away from the buttons' own look under the pointer.
            line, verdict = on_screen(place("Shape5")), on_screen(showing("Verdict")["place"])

            def board():
                server.screenshot(shot)
                return server.box_pixels(shot, line) + server.box_pixels(shot, verdict)

            def shown():
                result = subprocess.run(["xwininfo", "-name", "Delenie"], env=server.env(), capture_output=True)
                return result.returncode == 0 and b"IsViewable" in result.stdout
            wait_for(shown, 180, "the window under valgrind")
            # Painted, with the first exercise in its line: ready for clicks.
            wait_for(lambda: server.screenshot(shot) or server.count_colour(shot, line, (0, 0, 0)) > 50, 120,
                     "the first exercise painted under valgrind")

            for round_number in range(3):
                for key, changes in ROUND:
                    before = board()
                    x, y = BUTTONS[key]
                    server.click_at(WINDOW_LEFT + x, WINDOW_TOP + y)
                    if changes:
                        wait_for(lambda: board() != before, 60, f"round {round_number + 1}: «{key}» to show")
            server.key("Escape")
            try:
                code = process.wait(timeout=120)
            except subprocess.TimeoutExpired:
                raise Failure("the program did not end under valgrind") from None
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()

    with open(log_path, encoding="utf-8", errors="replace") as log:
        text = log.read()
    summary = re.search(r"ERROR SUMMARY: (\d+) errors", text)
    check(summary is not None, "valgrind wrote no summary")
    if summary.group(1) != "0" or code != 0:
        sys.stderr.write(text)
    check(summary.group(1) == "0", f"memcheck found {summary.group(1)} errors")
    check(code == 0, f"exit code {code}")
    print(re.search(r"definitely lost: .*", text).group(0) if "definitely lost" in text else "no leaks at all")
    print(summary.group(0))


def main():
    with tempfile.TemporaryDirectory() as work:
        return run_test(lambda: run(sys.argv[1], sys.argv[2], os.path.join(work, "memcheck.log"), work))


if __name__ == "__main__":
    sys.exit(main())
