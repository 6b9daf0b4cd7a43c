"""The program as Narrator or NVDA sees it: a11y_client.exe, in another
process, walks the window's MSAA objects, checks the window's name and its
children against the form's heading, reading order and names, every button's
default action and place (at the screen's scale), solves an exercise through
the buttons' default actions to «верно» after an «ошибка» checked twice,
hears one live-region announcement for every press (the repeated «ошибка»,
each key, the new exercise after «Далее»), and ends the program with
«Выход»; the program exits with 0.

  accessibility_e2e.py --program delenie.exe --client a11y_client.exe --work DIR [--log-pixels 144]"""

import argparse
import sys

from .wine_session import check, session_test


def run(session, program, client, log_pixels):
    window = session.start(program, client)
    out = window.client_check()
    dpi = log_pixels or 96
    check(f"at {dpi} dpi" in out, f"the places were not checked at {dpi} dpi: {out}")
    code = window.wait_exit("«Выход» pressed through its default action")
    check(code == 0, f"«Выход» through its default action: exit code {code}")
    print(out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--client", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--log-pixels", type=int)
    options = parser.parse_args()
    return session_test(options.work, lambda session: run(session, options.program, options.client, options.log_pixels),
                        log_pixels=options.log_pixels)


if __name__ == "__main__":
    sys.exit(main())
