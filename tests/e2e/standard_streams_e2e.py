"""Standard streams a launcher may leave broken: closed (the display's
connection would then take fd 1 or 2, and a diagnostic line would go into
it), or standard error on a pipe whose reader has gone (a diagnostic would
raise SIGPIPE). Each case provokes a line on standard error before the
window: the program's own about a bad QT_SCALE_FACTOR, Qt's about a
Wayland display it falls back from, fontconfig's about a missing
configuration. Each time the window is shown and Esc ends the program with
exit code 0.

  standard_streams_e2e.py PROGRAM"""

import os
import sys
import tempfile

from .desktop_session import Failure, Program, Xvfb, run_cases

# What makes a line on standard error before the window.
BAD_SCALE = {"QT_SCALE_FACTOR": "abc"}
WAYLAND_FALLBACK = {"QT_QPA_PLATFORM": "wayland;xcb", "WAYLAND_DISPLAY": "wayland-none"}
NO_FONTCONFIG = {"FONTCONFIG_FILE": "/nonexistent/fonts.conf"}
LINES = [("scale line", BAD_SCALE), ("Wayland fallback line", WAYLAND_FALLBACK),
         ("fontconfig line", NO_FONTCONFIG)]


def closed(streams):
    """A shell that closes those fds and runs the program in its place."""
    return ["sh", "-c", f'exec "$0" {" ".join(f"{fd}>&-" for fd in streams)}']


CASES = [(f"fds {','.join(map(str, streams))} closed, {line}", closed(streams), env)
         for streams in ((1, 2), (0, 2), (0, 1, 2)) for line, env in LINES[:1]] + \
        [(f"fds 1,2 closed, {line}", closed((1, 2)), env) for line, env in LINES[1:]] + \
        [(f"standard error a broken pipe, {line}", "broken pipe", env) for line, env in LINES]


def run_case(server, program_path, name, how, env, runtime):
    env = dict(env, XDG_RUNTIME_DIR=runtime)
    if how == "broken pipe":
        reader, writer = os.pipe()
        os.close(reader)
        try:
            program = Program(server, program_path, env=env, stderr=writer)
        finally:
            os.close(writer)
    else:
        program = Program(server, program_path, env=env, wrapper=how)
    with program:
        try:
            program.wait_window()
        except Failure as failure:
            code = program.process.poll()
            raise Failure(f"{failure}{f' (ended by signal {-code})' if code is not None and code < 0 else ''}")
        program.end_with_escape()
    print(f"{name}: window shown, Esc ended it with 0")


def main():
    program = os.path.abspath(sys.argv[1])
    with Xvfb() as server, tempfile.TemporaryDirectory() as runtime:
        os.chmod(runtime, 0o700)
        return run_cases(CASES, lambda case: run_case(server, program, *case, runtime), name=lambda case: case[0])


if __name__ == "__main__":
    sys.exit(main())
