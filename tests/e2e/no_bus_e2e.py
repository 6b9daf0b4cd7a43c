"""A plain X session with no session bus and no runtime folder (a kiosk,
ssh -X): DBUS_SESSION_BUS_ADDRESS and XDG_RUNTIME_DIR unset. Under strace,
through a few presses and Esc, the program starts no program and makes no
process (no dbus-launch, no dbus-daemon), binds no socket, opens no file for
writing and makes no folder; its home and temporary folders stay empty; it
ends with code 0. Then a desktop whose bus is known only by the runtime
folder's bus socket: the screen reader still finds the program.

  no_bus_e2e.py PROGRAM"""

import os
import subprocess
import sys
import tempfile

from .desktop_session import check, run_test, running, wait_for
from .strace_log import changes_of, leak_check_off, traced
from .form import BACKSPACE, CHECK, NEXT


def without_bus(program_path, work):
    home = tempfile.mkdtemp(dir=work)
    temporary = tempfile.mkdtemp(dir=work)
    log = os.path.join(work, "program.strace")
    env = leak_check_off({"HOME": home, "TMPDIR": temporary, "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "")})
    with running(program_path, env=env, unset=["DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "AT_SPI_BUS_ADDRESS"],
                 stderr=subprocess.PIPE, wrapper=traced(log, [])) as (_, program):
        program.wait_window(seconds=60)
        for button in [NEXT, "1", ",", "5", CHECK, BACKSPACE]:
            program.click(button)
        program.end_with_escape()
        errors = program.process.stderr.read().decode(errors="replace")
    changes = changes_of(log)
    check(not changes, "without a session bus the program changed: " + "; ".join(changes[:10]))
    check(not os.listdir(home), f"the home folder holds {os.listdir(home)}")
    check(not os.listdir(temporary), f"the temporary folder holds {os.listdir(temporary)}")
    check(errors == "", f"standard error: {errors!r}")
    print("no session bus: nothing started, bound, written or made; exit code 0")


def bus_in_runtime_folder(program_path, work):
    # A session bus known only by the runtime folder's "bus" socket, as a
    # systemd user session provides it; the test reads the screen reader's
    # view through the same bus.
    runtime = tempfile.mkdtemp(dir=work)
    os.chmod(runtime, 0o700)
    socket_path = os.path.join(runtime, "bus")
    daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", f"--address=unix:path={socket_path}"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_for(lambda: os.path.exists(socket_path), 10, "the session bus")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={socket_path}"
        with running(program_path, env={"XDG_RUNTIME_DIR": runtime},
                     unset=["DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"]) as (_, program):
            dividend, divisor = program.exercise()
            program.end_with_escape()
    finally:
        daemon.terminate()
        daemon.wait(timeout=10)
    print(f"bus in the runtime folder: the screen reader reads {dividend} : {divisor}")


def main():
    def both():
        with tempfile.TemporaryDirectory() as work:
            without_bus(sys.argv[1], work)
            bus_in_runtime_folder(sys.argv[1], work)
    return run_test(both)


if __name__ == "__main__":
    sys.exit(main())
