"""Starts the program (with any arguments and environment given), checks that
its window stands at its place with an exercise, solves the exercise, and
ends it with Esc: exit code 0.

  solve_e2e.py PROGRAM [--env NAME=VALUE ...] [--unset NAME ...] [-- ARGS...]"""

import argparse
import sys

from .desktop_session import check, run_test, running, WINDOW_LEFT, WINDOW_SIZE, WINDOW_TOP


def solve(program_path, args, env, unset):
    with running(program_path, args=args, env=env, unset=unset) as (server, program):
        program.exercise()
        geometry = server.window_geometry("Delenie")
        check(geometry == (WINDOW_LEFT, WINDOW_TOP, *WINDOW_SIZE), f"window at {geometry}")
        solved = program.solve()
        program.end_with_escape()
        print(f"{program_path} {' '.join(args)}: solved {solved}, exit code 0")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--env", action="append", default=[], help="NAME=VALUE for the program")
    parser.add_argument("--unset", action="append", default=[], help="a variable the program must not see")
    parser.add_argument("args", nargs="*")
    options = parser.parse_args()
    env = dict(item.split("=", 1) for item in options.env)
    return run_test(lambda: solve(options.program, options.args, env, options.unset))


if __name__ == "__main__":
    sys.exit(main())
