"""A library planted in the folder the program is started from must not be
loaded: a stand-in for each library the program names (libfontconfig.so.1
among them) that, once loaded, ends the process with code 97. Started from
that folder, the program opens its window and Esc ends it with code 0.

  planted_library_e2e.py PROGRAM"""

import os
import re
import subprocess
import sys
import tempfile

from .desktop_session import check, run_test, running

PLANTED = """
#include <unistd.h>
__attribute__((constructor)) static void planted(void) { _exit(97); }
"""


def needed_libraries(program):
    dynamic = subprocess.run(["readelf", "-d", "-W", program], capture_output=True, text=True, check=True).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[(.*)\]", dynamic)


def run(program_path, folder):
    source = os.path.join(folder, "planted.c")
    with open(source, "w") as f:
        f.write(PLANTED)
    stand_in = os.path.join(folder, "planted.so")
    subprocess.run(["cc", "-shared", "-fPIC", "-o", stand_in, source], check=True)
    names = needed_libraries(program_path)
    check("libfontconfig.so.1" in names, f"the program names no libfontconfig.so.1: {names}")
    for name in names:
        os.link(stand_in, os.path.join(folder, name))
    with running(os.path.abspath(program_path), cwd=folder, unset=["LD_LIBRARY_PATH"]) as (_, program):
        program.wait_window()
        program.end_with_escape()
    print(f"started among {len(names)} planted libraries, loaded none; Esc ended it with code 0")


def main():
    with tempfile.TemporaryDirectory() as folder:
        return run_test(lambda: run(sys.argv[1], folder))


if __name__ == "__main__":
    sys.exit(main())
