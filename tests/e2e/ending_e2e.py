"""Ways the program is ended from outside: SIGTERM, SIGINT and SIGHUP (a
logout, Ctrl+C in a terminal) close the window as Esc does and the program
exits with code 0; the window destroyed by another X client (xdotool
windowclose) ends the program with code 0 too. So does a SIGTERM sent
before the program's first line ran: started with SIGTERM blocked and
already pending, as a launcher may leave it, it still ends as Esc would.
Nothing is printed.

  ending_e2e.py PROGRAM"""

import os
import signal
import sys
import tempfile

from .desktop_session import check, run_cases, running


def end_by(server, how):
    if how in ("SIGTERM", "SIGINT", "SIGHUP"):
        return lambda program: program.process.send_signal(getattr(signal, how))
    if how == "the window destroyed":
        return lambda program: server.run("xdotool", "windowclose", str(server.window_id("Delenie")))
    # Every window of the program's, the hidden ones Qt keeps too.
    return lambda program: server.run("sh", "-c", "xdotool search --name Delenie windowclose %@")


# Blocks SIGTERM, sends it to itself, and becomes the program: the signal
# waits, pending, from before the program's first instruction.
PENDING_SIGTERM = ("import os, signal, sys; signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM}); "
                   "os.kill(os.getpid(), signal.SIGTERM); os.execv(sys.argv[1], sys.argv[1:])")


def run(program_path, how, work):
    errors_path = os.path.join(work, "stderr.txt")
    if how == "SIGTERM pending at start":
        with open(errors_path, "w") as errors, running(program_path, stderr=errors,
                                                       wrapper=[sys.executable, "-c", PENDING_SIGTERM]) as (_, program):
            code = program.wait_exit(seconds=30)
    else:
        with open(errors_path, "w") as errors, running(program_path, stderr=errors) as (server, program):
            program.wait_window()
            program.click("1")  # it has run its event loop, not only started
            end_by(server, how)(program)
            code = program.wait_exit()
    with open(errors_path) as errors:
        printed = errors.read()
    check(code == 0, f"{how}: exit code {code}")
    check(printed == "", f"{how}: standard error {printed!r}")
    print(f"{how}: the program ended with code 0")


def main():
    cases = ["SIGTERM", "SIGINT", "SIGHUP", "SIGTERM pending at start", "the window destroyed",
             "all its windows destroyed"]
    with tempfile.TemporaryDirectory() as work:
        return run_cases(cases, lambda how: run(sys.argv[1], how, work))


if __name__ == "__main__":
    sys.exit(main())
