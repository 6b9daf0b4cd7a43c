"""No binary may load libraries from a folder that depends on where it is
started: every RUNPATH or RPATH entry of every ELF file under the given
folders must be an absolute path. An empty entry is read by the dynamic
loader as the current folder, a relative one from the current folder.

  runpath_test.py REQUIRED_BINARY FOLDER_OR_FILE...

REQUIRED_BINARY must be among the ELF files found, so that the check cannot
pass on a tree that holds no program."""

import os
import re
import subprocess
import sys

ENTRY = re.compile(r"\((RUNPATH|RPATH)\)\s+Library r(?:un)?path: \[(.*)\]")


def elf_files(roots):
    for root in roots:
        paths = [root] if os.path.isfile(root) else (
            os.path.join(folder, name) for folder, _, names in os.walk(root) for name in names)
        for path in paths:
            if os.path.islink(path) or not os.path.isfile(path):
                continue
            with open(path, "rb") as f:
                if f.read(4) == b"\x7fELF":
                    yield os.path.realpath(path)


def bad_entries(path):
    dynamic = subprocess.run(["readelf", "-d", "-W", path], capture_output=True, text=True).stdout
    bad = []
    for kind, value in ENTRY.findall(dynamic):
        for entry in value.split(":"):
            if not entry.startswith("/"):
                bad.append(f"{kind} entry {entry!r}")
    return bad


def main():
    required = os.path.realpath(sys.argv[1])
    files = sorted(set(elf_files(sys.argv[2:])))
    if required not in files:
        print(f"FAILED: {required} is not among the {len(files)} ELF files checked", file=sys.stderr)
        return 1
    failed = 0
    for path in files:
        bad = bad_entries(path)
        if bad:
            failed += 1
            print(f"FAILED {path}: {', '.join(sorted(set(bad)))}", file=sys.stderr)
    print(f"{len(files)} ELF files, {failed} with an empty or relative RUNPATH entry")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
