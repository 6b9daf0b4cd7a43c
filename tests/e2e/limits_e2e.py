"""The program under starved limits, set as `ulimit -n` and `ulimit -v` set
them, soft and hard alike. Too few open files or too little address space:
one line on standard error that names the limit, and exit code 1, never a
signal. At the figure that line asks for, the window starts and works (an
exercise solved, read through AT-SPI) and Esc ends it with code 0; one below,
it is refused; on X11 and as a Wayland client of a Weston of the test's
own, whose needs differ. A soft open-file limit too low under a high hard
one is raised, and the window works.

  limits_e2e.py PROGRAM [--sanitized]

A sanitized build maps its shadow memory at start and cannot run under an
address-space limit at all, and its runtime holds open files of its own
(two more on X11, by bench/limits.py): with --sanitized the address-space
cases and the figure's test are left out, the refusals and the raised soft
limit stay."""

import re
import resource
import subprocess
import sys
import tempfile

from .desktop_session import Failure, Program, Xvfb, check, run_cases
from .weston_session import Weston

# How the refusal names each limit, and the figure it asks for.
REFUSAL = {
    "nofile": re.compile(r"^delenie: too few open files allowed: the limit \(ulimit -n\) is (\d+), "
                         r"the window needs (\d+)$"),
    "as": re.compile(r"^delenie: too little address space allowed: the limit \(ulimit -v\) is (\d+) KiB, "
                     r"the window needs (\d+) KiB$"),
}
BYTES_PER_UNIT = {"nofile": 1, "as": 1024}
SESSIONS = {"X11": Xvfb, "Wayland": Weston}


def prlimit(kind, soft, hard=None):
    hard = soft if hard is None else hard
    return ["prlimit", f"--{kind}={soft * BYTES_PER_UNIT[kind]}:{hard * BYTES_PER_UNIT[kind]}", "--"]


def refused(program, server, kind, value):
    """Runs the program under the limit; it must refuse. Returns the figure
    the refusal asks for."""
    try:
        result = subprocess.run([*prlimit(kind, value), program], env=server.env(), capture_output=True, text=True,
                                timeout=30)
    except subprocess.TimeoutExpired:
        raise Failure(f"{kind} {value}: not refused, still running after 30 s") from None
    lines = result.stderr.splitlines()
    check(result.returncode == 1, f"exit code {result.returncode}, standard error {result.stderr[-500:]!r}")
    check(len(lines) == 1, f"standard error {result.stderr[-500:]!r}")
    named = REFUSAL[kind].match(lines[0])
    check(named is not None and int(named.group(1)) == value, f"the refusal {lines[0]!r}")
    print(f"{kind} {value}: {lines[0]} (exit code 1)")
    return int(named.group(2))


def wait_shown(server, running):
    """Waits for the window; on Weston, also where Weston put it."""
    if not isinstance(server, Weston):
        running.wait_window()
        return
    running.origin = server.wait_window_of(running.process)[1][:2]


def works(program, server, wrapper, what):
    """Under the wrapper's limits the window starts, an exercise is solved,
    and Esc ends it with code 0, with nothing on standard error. Returns the
    limits the running program had, as /proc shows them."""
    with tempfile.TemporaryFile("w+") as errors:
        with Program(server, program, stderr=errors, wrapper=wrapper) as running:
            wait_shown(server, running)
            with open(f"/proc/{running.process.pid}/limits") as limits:
                shown = limits.read()
            solved = running.solve()
            running.end_with_escape()
        errors.seek(0)
        printed = errors.read()
    check(printed == "", f"{what}: standard error {printed[-500:]!r}")
    print(f"{what}: the window worked ({solved}) and Esc ended it with code 0")
    return shown


def boundary(program, server, kind, refused_at):
    """The figure the refusal names is enough, and one less is refused."""
    needed = refused(program, server, kind, refused_at)
    shown = works(program, server, prlimit(kind, needed), f"{kind} {needed}, the figure asked for")
    line = {"nofile": "Max open files", "as": "Max address space"}[kind]
    limit = needed * BYTES_PER_UNIT[kind]
    check(re.search(rf"^{line}\s+{limit}\s+{limit}\s", shown, re.M), f"the program ran without the limit: {shown}")
    again = refused(program, server, kind, needed - 1)
    check(again == needed, f"one below, the refusal asks for {again}, not {needed}")


def soft_limit_raised(program, server):
    hard = resource.getrlimit(resource.RLIMIT_NOFILE)[1]
    check(hard >= 64, f"the test's own hard open-file limit is {hard}")
    shown = works(program, server, prlimit("nofile", 8, hard), f"soft nofile 8, hard {hard}")
    soft = int(re.search(r"^Max open files\s+(\d+)", shown, re.M).group(1))
    check(soft == min(hard, 1024), f"the soft limit was {soft}, not raised to {min(hard, 1024)}")
    print(f"soft nofile 8 under hard {hard}: raised to {soft}")


def main():
    program = sys.argv[1]
    sanitized = "--sanitized" in sys.argv[2:]
    kinds = ["nofile"] if sanitized else ["nofile", "as"]
    starved = [("nofile", n) for n in (8, 9, 10, 11)] + [("as", v) for v in (100000, 120000)]
    cases = [("X11", "refused", kind, value) for kind, value in starved if kind in kinds]
    if not sanitized:
        cases += [(session, "boundary", kind, min(v for k, v in starved if k == kind))
                  for session in SESSIONS for kind in kinds]
    cases.append(("X11", "soft limit raised", None, None))

    def run(case):
        session, what, kind, value = case
        with SESSIONS[session]() as server:
            if what == "refused":
                refused(program, server, kind, value)
            elif what == "boundary":
                boundary(program, server, kind, value)
            else:
                soft_limit_raised(program, server)

    return run_cases(cases, run, name=lambda case: " ".join(str(part) for part in case if part is not None))


if __name__ == "__main__":
    sys.exit(main())
