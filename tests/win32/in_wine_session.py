"""Runs one Windows program under Wine on an Xvfb server and in a prefix of
its own, and gives its exit code: for tests that make windows but need no
driving from the X side.

  in_wine_session.py --work DIR PROGRAM [ARG...]"""

import argparse
import subprocess
import sys

from .wine_session import check, session_test


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--work", required=True)
    parser.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args()

    def run(session):
        code = subprocess.run(["wine", *options.command], env=session.prefix.env(session.server),
                              timeout=120).returncode
        check(code == 0, f"{options.command[0]}: exit code {code}")
    return session_test(options.work, run)


if __name__ == "__main__":
    sys.exit(main())
