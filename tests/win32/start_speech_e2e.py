"""What a screen reader hears when the program starts: a11y_client.exe, in
another process, listens from before its first question to the window, as
NVDA does when the window comes to the foreground; the window then says its
first exercise once, and nothing more until «Проверка» says «ошибка». Once
with the program started first (a screen reader that comes later), once with
the client starting it (a screen reader already running); «Выход» ends the
program with 0 each time.

  start_speech_e2e.py --program delenie.exe --client a11y_client.exe --work DIR"""

import argparse
import subprocess
import sys

from .wine_session import check, session_test


def hear_start(session, client, *options):
    heard = subprocess.run(["wine", client, *options, "hear-start"], env=session.prefix.env(session.server),
                           capture_output=True, timeout=120)
    out = heard.stdout.decode("utf-8", "replace").strip()
    err = heard.stderr.decode("utf-8", "replace").strip()
    check(heard.returncode == 0, f"a11y_client hear-start: exit code {heard.returncode}: {err or out}")
    return out


def windows_path(path):
    """A path of the Linux side as the programs under Wine name it."""
    return "Z:" + path.replace("/", "\\")


def run(session, program, client):
    window = session.start(program)
    later = hear_start(session, client)
    code = window.wait_exit("«Выход» pressed through its default action")
    check(code == 0, f"«Выход» through its default action: exit code {code}")
    first = hear_start(session, client, "--start", windows_path(program))
    print(f"a screen reader coming later: {later}; one running first: {first}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--client", required=True)
    parser.add_argument("--work", required=True)
    options = parser.parse_args()
    return session_test(options.work, lambda session: run(session, options.program, options.client))


if __name__ == "__main__":
    sys.exit(main())
