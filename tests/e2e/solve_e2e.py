"""Starts the program (with any arguments and environment given), checks that
its window stands at its place with an exercise, solves the exercise, and
ends it with Esc: exit code 0.

  solve_e2e.py PROGRAM [--env NAME=VALUE ...] [--unset NAME ...] [-- ARGS...]"""

import argparse
import sys

from desktop_session import Failure, Program, Xvfb, check, expected_answer, WINDOW_LEFT, WINDOW_TOP


def solve(program_path, args, env, unset):
    server = Xvfb()
    program = Program(server, program_path, args=args, env=env, unset=unset)
    try:
        dividend, divisor = program.exercise()
        geometry = server.window_geometry("Delenie")
        check(geometry == (WINDOW_LEFT, WINDOW_TOP, 393, 612), f"window at {geometry}")
        answer = expected_answer(dividend, divisor)
        for key in answer:
            program.click(key)
        program.wait_label("ответ", answer)
        program.click("Проверка")
        program.wait_label("результат проверки", "верно")
        server.key("Escape")
        code = program.wait_exit()
        check(code == 0, f"exit code {code}")
        print(f"{program_path} {' '.join(args)}: solved {dividend} : {divisor} = {answer}, exit code 0")
    finally:
        program.kill()
        server.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--env", action="append", default=[], help="NAME=VALUE for the program")
    parser.add_argument("--unset", action="append", default=[], help="a variable the program must not see")
    parser.add_argument("args", nargs="*")
    options = parser.parse_args()
    env = dict(item.split("=", 1) for item in options.env)
    try:
        solve(options.program, options.args, env, options.unset)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
