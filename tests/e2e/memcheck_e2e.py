"""The program under valgrind's memcheck through a scripted session: start,
a few exercises with keys, checks and backspaces, then Esc. Any memory error,
or memory definitely lost, fails; the suppressions file names the known
faults of the libraries below the program.

  memcheck_e2e.py PROGRAM SUPPRESSIONS"""

import os
import re
import subprocess
import sys
import tempfile
import time

from .desktop_session import Failure, Xvfb, check, run_test, wait_for, BUTTONS, WINDOW_LEFT, WINDOW_TOP


def run(program_path, suppressions, log_path):
    server = Xvfb()
    command = ["valgrind", "--tool=memcheck", "--leak-check=full", "--show-leak-kinds=definite",
               "--errors-for-leak-kinds=definite", "--num-callers=40", "--error-exitcode=42",
               f"--suppressions={suppressions}", f"--log-file={log_path}", program_path]
    process = subprocess.Popen(command, env=server.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        def shown():
            result = subprocess.run(["xwininfo", "-name", "Delenie"], env=server.env(), capture_output=True)
            return result.returncode == 0 and b"IsViewable" in result.stdout
        wait_for(shown, 180, "the window under valgrind")
        time.sleep(2)

        def click(button):
            x, y = BUTTONS[button]
            server.click_at(WINDOW_LEFT + x, WINDOW_TOP + y)
            time.sleep(0.3)

        for _ in range(3):
            for key in ["1", "2", ",", "5", "BSpase", "7", "Проверка", ",", "Проверка", "Далее"]:
                click(key)
        server.key("Escape")
        try:
            code = process.wait(timeout=120)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end under valgrind") from None
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        server.close()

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
        return run_test(lambda: run(sys.argv[1], sys.argv[2], os.path.join(work, "memcheck.log")))


if __name__ == "__main__":
    sys.exit(main())
