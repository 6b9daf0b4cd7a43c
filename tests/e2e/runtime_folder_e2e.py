"""XDG_RUNTIME_DIR set, but to a folder the program cannot use: missing (Qt
would make it), not writable, of the wrong mode (Qt would make
$TMPDIR/runtime-<user> instead), a file, another user's. Under strace,
through a few presses and Esc, the program makes no folder, changes no mode,
opens no file for writing; its home and temporary folders stay empty,
nothing appears where the runtime folder was named, nothing is printed, and
it ends with code 0.

  runtime_folder_e2e.py PROGRAM"""

import os
import subprocess
import sys
import tempfile

from .desktop_session import Failure, run_cases, running
from .strace_log import changes_of, leak_check_off, traced
from .form import CHECK


def missing(path):
    pass


def deeper_missing(path):
    os.makedirs(os.path.dirname(path), mode=0o700)


def folder(mode):
    def make(path):
        os.mkdir(path)
        os.chmod(path, mode)
    return make


def a_file(path):
    with open(path, "w"):
        pass


def other_users(path):
    os.mkdir(path, 0o700)
    os.chown(path, 65534, 65534)


CASES = [
    ("missing", "run", missing),
    ("missing, its parent too", "gone/run", deeper_missing),
    ("read-only (0500)", "run", folder(0o500)),
    ("no permissions (0000)", "run", folder(0o000)),
    ("open to all (0777)", "run", folder(0o777)),
    ("a file", "run", a_file),
]
if os.geteuid() == 0:
    CASES.append(("another user's", "run", other_users))


def snapshot(path):
    """What lies at the path: its kind, mode and owner, and what it holds."""
    try:
        status = os.lstat(path)
    except FileNotFoundError:
        return None
    held = sorted(os.listdir(path)) if os.path.isdir(path) and os.geteuid() == 0 else []
    return status.st_mode, status.st_uid, held


def run_case(program_path, work, name, relative, make):
    case = tempfile.mkdtemp(dir=work)
    home, temporary = (os.path.join(case, part) for part in ("home", "tmp"))
    os.mkdir(home)
    os.mkdir(temporary)
    runtime = os.path.join(case, relative)
    make(runtime)
    before = snapshot(runtime)
    log = os.path.join(case, "program.strace")
    env = leak_check_off({"HOME": home, "TMPDIR": temporary, "XDG_RUNTIME_DIR": runtime,
                          "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "")})
    with running(program_path, env=env, unset=["DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"],
                 stderr=subprocess.PIPE, wrapper=traced(log, [])) as (_, program):
        program.wait_window(seconds=60)
        for button in ["1", ",", "5", CHECK]:
            program.click(button)
        program.end_with_escape()
        errors = program.process.stderr.read().decode(errors="replace")
    problems = changes_of(log)
    if os.listdir(home):
        problems.append(f"the home folder holds {os.listdir(home)}")
    if os.listdir(temporary):
        problems.append(f"the temporary folder holds {os.listdir(temporary)}")
    if snapshot(runtime) != before:
        problems.append(f"the runtime folder was {before}, is {snapshot(runtime)}")
    if errors:
        problems.append(f"standard error {errors!r}")
    if problems:
        raise Failure("; ".join(problems[:6]))
    print(f"runtime folder {name}: nothing made, changed or printed; exit code 0")


def main():
    program = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as work:
        return run_cases(CASES, lambda case: run_case(program, work, *case), name=lambda case: case[0])


if __name__ == "__main__":
    sys.exit(main())
