"""Closing the window ends the program under Weston, run after run: a click
into the window and Esc, or a digit and «Выход», alternately, each run a new
native Wayland client that must be gone with exit code 0 within 2 s.

  weston_exit_loop_e2e.py PROGRAM RUNS   (RUNS of each way of closing)"""

import subprocess
import sys
import time

from .desktop_session import BUTTONS, check, run_test
from .weston_session import Weston
from .form import EXIT

ENDS_WITHIN = 2.0


def close_once(weston, program_path, way):
    process = subprocess.Popen([program_path], env=weston.env(), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        _, (left, top, _, _) = weston.wait_window_of(process)
        if way == "Esc":
            weston.click_at(left + 196, top + 300)  # the empty card
            weston.key("Escape")
        else:
            x, y = BUTTONS["7"]
            weston.click_at(left + x, top + y)
            x, y = BUTTONS[EXIT]
            weston.click_at(left + x, top + y)
        try:
            return process.wait(timeout=ENDS_WITHIN)
        except subprocess.TimeoutExpired:
            return None
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def loop(program_path, runs):
    left_running = []
    codes = []
    started = time.monotonic()
    with Weston() as weston:
        for run in range(2 * runs):
            way = "Esc" if run % 2 == 0 else "«Выход»"
            code = close_once(weston, program_path, way)
            if code is None:
                left_running.append(f"run {run + 1} ({way})")
            elif code != 0:
                codes.append(f"run {run + 1} ({way}): code {code}")
    seconds = time.monotonic() - started
    print(f"{runs} runs of a click and Esc and {runs} of a digit and «Выход» in {seconds:.0f} s: "
          f"{len(left_running)} still running after {ENDS_WITHIN:.0f} s, {len(codes)} with another exit code")
    check(not left_running, "still running: " + ", ".join(left_running))
    check(not codes, "; ".join(codes))


def main():
    return run_test(lambda: loop(sys.argv[1], int(sys.argv[2])))


if __name__ == "__main__":
    sys.exit(main())
