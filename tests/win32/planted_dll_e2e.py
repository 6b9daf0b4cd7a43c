"""A DLL planted beside the program must not be loaded: stand-ins for
uxtheme.dll and oleacc.dll (neither a KnownDLL), each leaving a marker file
once loaded, in the program's folder, with Wine told to prefer a native DLL
to its own as Windows does for those two. First a program that loads them by
name alone shows the stand-ins load there; then delenie.exe, started from
that folder, draws its buttons through the visual styles, a screen reader's
client works the whole window (which loads the screen-reader libraries) and
ends it with «Выход», exit code 0, and no marker is left.

  planted_dll_e2e.py --program delenie.exe --client a11y_client.exe --compiler G++ --work DIR"""

import argparse
import os
import shutil
import subprocess
import sys

from .wine_session import BUTTONS, box_pixels, check, session_test

HERE = os.path.dirname(os.path.abspath(__file__))
PLANTED = ("uxtheme.dll", "oleacc.dll")


def build(compiler, source, output, *flags):
    subprocess.run([compiler, "-O2", "-static", *flags, "-o", output, os.path.join(HERE, "planted", source)],
                   check=True)


def markers(folder):
    return sorted(name.lower() for name in os.listdir(folder) if name.endswith(".ran"))


def check_themed(shot):
    """Key 8 as Wine's visual styles draw it: a white face inside a thin
    grey outline. The classic look has a grey face; a window whose drawing
    failed has no outline."""
    x, y = BUTTONS["8"]
    face = box_pixels(shot, (x - 28, y - 12, x - 14, y + 12))
    outline = box_pixels(shot, (x - 36, y - 8, x - 30, y + 8))
    check(min(face) >= 250, f"key 8's face is not white (darkest {min(face)}): not drawn through the visual styles")
    check(min(outline) < 200, f"no outline round key 8 (darkest {min(outline)})")


def run(session, options):
    folder = os.path.join(options.work, "usb-stick")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    stand_in = os.path.join(options.work, "planted.dll")
    build(options.compiler, "planted_dll.cpp", stand_in, "-shared")
    for name in PLANTED:
        shutil.copy(stand_in, os.path.join(folder, name))
    loader = os.path.join(folder, "plain_loader.exe")
    build(options.compiler, "plain_loader.cpp", loader, "-municode", "-mwindows")
    env = session.prefix.env(session.server)
    loaded = subprocess.run(["wine", loader, *PLANTED], env=env, cwd=folder, capture_output=True, timeout=60)
    check(loaded.returncode == 0, f"the plain loader could not load the stand-ins: {loaded.returncode}")
    found = markers(folder)
    check(found == sorted(name + ".ran" for name in PLANTED),
          f"loaded by name alone, the stand-ins left {found}: the test would not see them load")
    for name in found:
        os.unlink(os.path.join(folder, name))
    os.unlink(loader)

    program = os.path.join(folder, "delenie.exe")
    shutil.copy(options.program, program)
    window = session.start(program, options.client)
    shot = window.wait_painted()
    # The window is made: its buttons' look is settled, uxtheme.dll loaded.
    found = markers(folder)
    check(not found, f"delenie.exe loaded the planted {found} while making its window")
    check_themed(shot)
    window.client_check()
    code = window.wait_exit("«Выход» pressed through its default action")
    check(code == 0, f"«Выход» through its default action: exit code {code}")
    found = markers(folder)
    check(not found, f"delenie.exe loaded the planted {found}")
    print(f"beside the program {list(PLANTED)}, loaded by name alone elsewhere, not by delenie.exe; "
          "themed, worked through the screen reader's client, ended with 0")


def main():
    parser = argparse.ArgumentParser()
    for name in ("program", "client", "compiler", "work"):
        parser.add_argument(f"--{name}", required=True)
    options = parser.parse_args()
    # Native before builtin for the two, as Windows itself would look.
    overrides = os.environ.get("WINEDLLOVERRIDES", "")
    os.environ["WINEDLLOVERRIDES"] = ";".join(filter(None, [overrides, "uxtheme,oleacc=n,b"]))
    return session_test(options.work, lambda session: run(session, options))


if __name__ == "__main__":
    sys.exit(main())
