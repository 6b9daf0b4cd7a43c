"""Thousands of random clicks over the whole window (all but «Выход»), then
one exercise solved: the program is still alive, still answers, and its
resident memory grew by less than 1 MB.

  click_storm_e2e.py PROGRAM [--sanitized]

A sanitized build keeps freed memory in quarantine to catch late uses of
it, so its resident memory grows by design: --sanitized skips that bound."""

import os
import random
import sys
import tempfile
import time

from .desktop_session import Failure, check, random_points, run_test, running, wait_for
from .form import ANSWER, BACKSPACE, DIVIDEND, NEXT, VERDICT

CLICKS = 2500
BATCH = 250
SECONDS = 120
# Clicked after the storm: ten digits in a row, which the storm's random
# clicks do not leave at the answer's end but by the wildest chance.
DRAIN_MARK = "9081726354"


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise Failure("no VmRSS")


def clear_and_solve(program):
    for _ in range(len(program.label(ANSWER))):
        program.click(BACKSPACE)
    program.wait_label(ANSWER, "")
    return program.solve()


def run(program_path, memory_bound, shot):
    rng = random.Random(20261220)
    with running(program_path) as (server, program):
        clear_and_solve(program)  # every kind of control has drawn once
        for key in "0123456789":
            program.click(key)
        program.click(NEXT)
        program.wait_label(ANSWER, "")  # «Далее» cleared the ten digits: every click arrived
        before = resident_kib(program.process.pid)
        state = (program.label(DIVIDEND), program.label(ANSWER), program.label(VERDICT))

        started = time.monotonic()
        sent = 0
        while sent < CLICKS and time.monotonic() - started < SECONDS:
            server.click_all(random_points(rng, BATCH))
            sent += BATCH
        check(sent >= 2000, f"only {sent} clicks in {SECONDS} s")
        check(program.process.poll() is None, "the program died in the storm")
        # The storm's clicks wait in the program's queue, in the order they
        # were made. Digits clicked after them reach the answer only once
        # every click before them has been handled: the queue has drained
        # when the answer ends in them.
        for key in DRAIN_MARK:
            program.click(key)
        wait_for(lambda: program.label(ANSWER).endswith(DRAIN_MARK), 60, f"the answer to end in {DRAIN_MARK}")
        storm_answer = program.label(ANSWER)[:-len(DRAIN_MARK)]
        after_storm = (program.label(DIVIDEND), storm_answer, program.label(VERDICT))
        check(after_storm != state, "the clicks changed nothing")

        solved = clear_and_solve(program)
        program.check_verdict_green(shot)  # «верно» painted, not only read
        after = resident_kib(program.process.pid)
        growth = after - before
        print(f"{sent} clicks in {time.monotonic() - started:.1f} s, then solved {solved}; "
              f"resident {before} KiB -> {after} KiB ({growth:+d} KiB)")
        if memory_bound:
            check(growth < 1024, f"resident memory grew by {growth} KiB")
        program.end_with_escape()


def main():
    with tempfile.TemporaryDirectory() as shots:
        return run_test(lambda: run(sys.argv[1], "--sanitized" not in sys.argv[2:], os.path.join(shots, "solved.png")))


if __name__ == "__main__":
    sys.exit(main())
