"""Reads an strace log (strace -f -o LOG) for what a program changed outside
itself: files opened for writing, folders made, files removed or renamed,
sockets bound or listened on, programs started and processes made."""

import re

# What the logs record: file and network calls, and processes started.
TRACED = "trace=%file,%network,%process"


def traced(log_path, command):
    """The command run under strace, its calls logged to log_path."""
    return ["strace", "-f", "-qq", "-o", log_path, "-e", TRACED, *command]


def leak_check_off(environment):
    """A sanitized build's leak check stops the process's threads with
    ptrace, which strace already holds: under strace it is left out."""
    options = environment.get("ASAN_OPTIONS", "")
    return dict(environment, ASAN_OPTIONS=f"{options}:detect_leaks=0" if options else "detect_leaks=0")

# Calls that change the file system, and calls that only look.
CHANGING = {"mkdir", "mkdirat", "creat", "unlink", "unlinkat", "rename", "renameat", "renameat2", "rmdir",
            "link", "linkat", "symlink", "symlinkat", "chmod", "fchmodat", "truncate", "mknod", "mknodat",
            "bind", "listen"}
OPENING = {"open", "openat", "openat2"}
CALL = re.compile(r"^(\d+)\s+(\w+)\((.*)\)\s+=\s+(-?\d+|\?)")


def changes_of(log_path):
    """What the logged processes changed, one text per change; failed calls
    changed nothing and are left out."""
    changes = []
    first_exec = True
    with open(log_path, encoding="utf-8", errors="replace") as log:
        for line in log:
            match = CALL.match(line)
            if match is None:
                continue
            pid, call, args, result = match.groups()
            if result == "?" or result.startswith("-"):
                continue
            if call == "bind" and "AF_NETLINK" in args:
                # The resolver's question to the kernel about the machine's
                # own addresses: nothing outside the process changes.
                continue
            if call in CHANGING:
                changes.append(f"{call}({args})")
            elif call in OPENING and re.search(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC", args):
                changes.append(f"{call}({args})")
            elif call in ("execve", "execveat"):
                if not first_exec:
                    changes.append(f"started {args}")
                first_exec = False
            elif call in ("fork", "vfork") or (call in ("clone", "clone3") and "CLONE_THREAD" not in args):
                changes.append(f"made a process: {call}({args})")
    return changes
