"""The zip of a Windows build: made by CPack, it holds the program, README.txt
and LICENSE.txt (Russian and CRLF for Notepad) in one folder, and the program stands alone: stripped, for
the build's architecture, importing no DLL of the MinGW runtime, nor any
that it loads itself from the system folder, and built with the stack
protector and fortified functions, and importing no thread-control or clock-setting function.

  zip_test.py --build BUILD_DIR --source SOURCE_DIR --name delenie-1.0.0-win64
              --objdump OBJDUMP --format pei-x86-64|pei-i386 --work DIR"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import zipfile

from e2e.desktop_session import check, run_test
from shipped_texts import check_shipped_texts


def test(args):
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    subprocess.run(["cpack", "-G", "ZIP", "--config", os.path.join(args.build, "CPackConfig.cmake"),
                    "-B", args.work], check=True, capture_output=True)
    path = os.path.join(args.work, args.name + ".zip")
    with zipfile.ZipFile(path) as archive:
        names = sorted(archive.namelist())
        top = args.name + "/"
        check(names == [top + "LICENSE.txt", top + "README.txt", top + "delenie.exe"], f"the zip holds {names}")
        check_shipped_texts(archive.read(top + "README.txt"), archive.read(top + "LICENSE.txt"), args.source)
        archive.extract(top + "delenie.exe", args.work)
    program = os.path.join(args.work, top, "delenie.exe")

    headers = subprocess.run([args.objdump, "-p", "-h", program], check=True, capture_output=True,
                             text=True).stdout
    check(f"file format {args.format}" in headers, f"delenie.exe is not {args.format}")
    dlls = sorted(line.split(":", 1)[1].strip() for line in headers.splitlines() if "DLL Name:" in line)
    # libstdc++-6.dll, libgcc_s_*.dll, libwinpthread-1.dll: none is on a
    # Windows machine unless copied beside the program.
    runtime = [dll for dll in dlls if dll.lower().startswith("lib")]
    check(not runtime, f"delenie.exe needs {runtime} beside it")
    # Not KnownDLLs, so Windows would look for them beside the program
    # first: the program loads them from the system folder itself. COM's
    # and OLE Automation's come with the screen-reader support, on use.
    loaded_on_use = [dll for dll in dlls if dll.lower() in ("uxtheme.dll", "oleacc.dll", "ole32.dll", "oleaut32.dll")]
    check(not loaded_on_use, f"delenie.exe imports {loaded_on_use} at load")
    check(".debug_" not in headers, "delenie.exe is not stripped")
    # A one-thread window program has no use for suspending or redirecting
    # threads, setting the clock or opening other processes; security
    # scanners flag a program that imports them.
    functions = set(re.findall(r"^\s+[0-9a-f]+\s+\d+\s+(\w+)$", headers, re.MULTILINE))
    check(len(functions) > 50 and "CreateWindowExW" in functions, "the import table was not read")
    flagged = sorted(functions & {"SuspendThread", "ResumeThread", "SetThreadContext", "GetThreadContext",
                                  "TerminateThread", "SetSystemTime", "OpenProcess"})
    check(not flagged, f"delenie.exe imports {flagged}")
    # The compiler's protections, linked in from libssp: what a failed stack
    # canary check and a fortified function's overflow check print. The
    # stripped program has no symbols to tell it by; these texts are there
    # only when its code calls those checks.
    with open(program, "rb") as exe:
        image = exe.read()
    for what, text in (("the stack protector", b"*** stack smashing detected ***"),
                       ("_FORTIFY_SOURCE", b"*** buffer overflow detected ***")):
        check(text in image, f"delenie.exe is built without {what}")
    print(f"{path}: {names}; delenie.exe imports {dlls}")


def main():
    parser = argparse.ArgumentParser()
    for name in ("build", "source", "name", "objdump", "format", "work"):
        parser.add_argument(f"--{name}", required=True)
    args = parser.parse_args()
    return run_test(lambda: test(args))


if __name__ == "__main__":
    sys.exit(main())
