"""DLLs planted beside the program, under Wine: a stand-in for every DLL
that delenie.exe, a bare window or Wine's own DLLs in their processes look
for in the program's folder (WINEDEBUG=+loaddll,+module: a DLL looked for
along a path that starts there), each leaving a marker file once loaded,
with Wine told to prefer a native DLL to its own for each, as Windows does
for a DLL that is not a KnownDLL.

First a program that loads them by name alone shows every stand-in loads
there. Then a bare window, built with the program's protections and with
no code of its own before its window, shows what Wine and the C runtime
load from that folder for any program. Then delenie.exe, started from that
folder, draws its buttons through the visual styles, a screen reader's
client works the whole window (which loads the screen-reader libraries) and
ends it with «Выход», exit code 0, and the markers left are exactly the
ones no code of the program's can keep away under Wine; msimg32.dll's
stand-in, which Wine's uxtheme.dll takes, is planted in a run of its own.
Last, the DLLs Wine's own DLLs take from that folder at process start and
cannot run without: a stand-in for any of them ends delenie.exe there.

docs/windows.md says what each of these shows and what holds on Windows.

  planted_dll_e2e.py --program delenie.exe --client a11y_client.exe --compiler G++ --work DIR"""

import argparse
import ntpath
import os
import shutil
import subprocess
import sys

from .wine_session import BUTTONS, WINE_SETTINGS, box_pixels, check, session_test, wait_for

HERE = os.path.dirname(os.path.abspath(__file__))
# The overrides every Wine of the tests is started with.
OVERRIDES = os.environ.get("WINEDLLOVERRIDES", WINE_SETTINGS.get("WINEDLLOVERRIDES", ""))

# Planted together; each one's stand-in leaves the process running.
PLANTED = ("bcrypt.dll", "crypt32.dll", "imm32.dll", "msimg32.dll", "oleacc.dll", "uxtheme.dll", "version.dll",
           "zlib1.dll")
# Loaded from the folder under Wine before any code of the program's runs:
# imports of Wine's own user32 and gdi32, resolved by its loader along the
# default order at process start.
AT_PROCESS_START = ("imm32.dll", "version.dll", "zlib1.dll")
# The cryptography provider's DLLs, loaded by the stack protector's set-up
# (a constructor of the C runtime) when it asks for its canary: from the
# folder in a program that has not restricted the search before it.
BY_THE_CANARY = ("bcrypt.dll", "crypt32.dll")
# An import of Wine's uxtheme.dll, which Wine resolves along the default
# order although the program loaded uxtheme.dll from the system folder.
BY_WINE_UXTHEME = ("msimg32.dll",)
# Taken from the folder for Wine's own DLLs at process start, and needed
# there: a stand-in ends the process. Each is planted alone.
NEEDED_AT_START = ("kernelbase.dll", "ucrtbase.dll", "win32u.dll")


def build(compiler, source, output, *flags):
    subprocess.run([compiler, "-O2", "-static", *flags, "-o", output, os.path.join(HERE, "planted", source)],
                   check=True)


def markers(folder, program):
    """The planted DLLs that program loaded: their markers name it. Wine's
    own processes (its desktop, its services) may load some too."""
    found = []
    for name in os.listdir(folder):
        if name.endswith(".ran"):
            with open(os.path.join(folder, name), encoding="utf-8") as marker:
                loaders = {ntpath.basename(line.strip()).lower() for line in marker}
            if os.path.basename(program).lower() in loaders:
                found.append(name[:-len(".ran")].lower())
    return sorted(found)


def clear_markers(folder):
    for name in os.listdir(folder):
        if name.endswith(".ran"):
            os.unlink(os.path.join(folder, name))


def plant(folder, stand_in, names):
    for name in names:
        shutil.copy(stand_in, os.path.join(folder, name))


def native_first(names):
    """Wine's setting that prefers a native DLL of each name to its own."""
    stems = ",".join(os.path.splitext(name)[0] for name in names)
    return ";".join(filter(None, [OVERRIDES, f"{stems}=n,b"]))


def check_themed(shot):
    """Key 8 as Wine's visual styles draw it: a white face inside a thin
    grey outline. The classic look has a grey face; a window whose drawing
    failed has no outline."""
    x, y = BUTTONS["8"]
    face = box_pixels(shot, (x - 28, y - 12, x - 14, y + 12))
    outline = box_pixels(shot, (x - 36, y - 8, x - 30, y + 8))
    check(min(face) >= 250, f"key 8's face is not white (darkest {min(face)}): not drawn through the visual styles")
    check(min(outline) < 200, f"no outline round key 8 (darkest {min(outline)})")


def run_in(session, folder, program, names):
    """Runs a program of that folder to its end, the stand-ins of those
    names preferred; what Wine wrote on its standard error."""
    env = dict(session.prefix.env(session.server), WINEDLLOVERRIDES=native_first(names))
    return subprocess.run(["wine", program], env=env, cwd=folder, capture_output=True, timeout=60).stderr.decode(
        "utf-8", "replace")


def run(session, options):
    folder = os.path.join(options.work, "usb-stick")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    stand_in = os.path.join(options.work, "planted.dll")
    build(options.compiler, "planted_dll.cpp", stand_in, "-shared")
    plant(folder, stand_in, PLANTED)

    loader = os.path.join(folder, "plain_loader.exe")
    build(options.compiler, "plain_loader.cpp", loader, "-municode", "-mwindows")
    env = dict(session.prefix.env(session.server), WINEDLLOVERRIDES=native_first(PLANTED))
    loaded = subprocess.run(["wine", loader, *PLANTED], env=env, cwd=folder, capture_output=True, timeout=60)
    check(loaded.returncode == 0, f"the plain loader could not load the stand-ins: {loaded.returncode}")
    found = markers(folder, loader)
    check(found == sorted(PLANTED), f"loaded by name alone, the stand-ins left {found}: the test would not see them load")
    clear_markers(folder)
    os.unlink(loader)

    bare = os.path.join(folder, "bare_window.exe")
    build(options.compiler, "bare_window.cpp", bare, "-fstack-protector-strong", "-municode", "-mwindows")
    run_in(session, folder, bare, PLANTED)
    found = markers(folder, bare)
    expected = sorted(AT_PROCESS_START + BY_THE_CANARY)
    check(found == expected, f"a bare window loaded the planted {found}, not {expected}")
    clear_markers(folder)

    program = os.path.join(folder, "delenie.exe")
    shutil.copy(options.program, program)
    # All but msimg32.dll's stand-in, with which the window would not paint.
    planted = [name for name in PLANTED if name not in BY_WINE_UXTHEME]
    for name in BY_WINE_UXTHEME:
        os.unlink(os.path.join(folder, name))
    os.environ["WINEDLLOVERRIDES"] = native_first(planted)
    window = session.start(program, options.client)
    shot = window.wait_painted()
    check_themed(shot)
    window.client_check()
    code = window.wait_exit("«Выход» pressed through its default action")
    check(code == 0, f"«Выход» through its default action: exit code {code}")
    found = markers(folder, program)
    expected = sorted(AT_PROCESS_START)
    check(found == expected, f"delenie.exe loaded the planted {found}, not {expected}: docs/windows.md says which")
    clear_markers(folder)
    for name in planted:
        os.unlink(os.path.join(folder, name))

    # Wine's uxtheme.dll takes msimg32.dll's stand-in once the window draws
    # its buttons, and the window, short of its functions, stays unpainted.
    plant(folder, stand_in, BY_WINE_UXTHEME)
    os.environ["WINEDLLOVERRIDES"] = native_first(BY_WINE_UXTHEME)
    window = session.start(program)
    try:
        wait_for(lambda: markers(folder, program) == sorted(BY_WINE_UXTHEME), 20,
                 f"delenie.exe to load the planted {list(BY_WINE_UXTHEME)} through Wine's uxtheme.dll")
    finally:
        window.kill()
    clear_markers(folder)
    for name in BY_WINE_UXTHEME:
        os.unlink(os.path.join(folder, name))

    # A stand-in has none of the functions Wine's own DLLs call in it at
    # start: Wine says which it lacks and ends the process.
    for name in NEEDED_AT_START:
        plant(folder, stand_in, [name])
        said = run_in(session, folder, program, [name])
        check(f"unimplemented function {name}." in said.lower(),
              f"delenie.exe did not call into a stand-in for {name} at start: {said.strip()!r}")
        os.unlink(os.path.join(folder, name))

    print(f"planted {len(PLANTED)} stand-ins: a bare window loaded {sorted(AT_PROCESS_START + BY_THE_CANARY)}; "
          f"delenie.exe loaded {sorted(AT_PROCESS_START)}, was themed, worked through the screen reader's client and "
          f"ended with 0, and loaded {list(BY_WINE_UXTHEME)} through Wine's uxtheme.dll; "
          f"a stand-in for any of {list(NEEDED_AT_START)} ended it at start")


def main():
    parser = argparse.ArgumentParser()
    for name in ("program", "client", "compiler", "work"):
        parser.add_argument(f"--{name}", required=True)
    options = parser.parse_args()
    return session_test(options.work, lambda session: run(session, options))


if __name__ == "__main__":
    sys.exit(main())
