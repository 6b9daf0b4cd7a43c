"""Outside input that must change nothing: unknown arguments (Qt's own
among them), an unset or odd LANG/LC_ALL, and the Liberation fonts missing.
Each time the program opens at its place and an exercise is solved."""

import os
import subprocess
import sys
import tempfile

from .desktop_session import run_cases
from .solve_e2e import solve

NO_LIBERATION = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <cachedir>{cache}</cachedir>
  <selectfont><rejectfont><glob>*Liberation*</glob></rejectfont></selectfont>
</fontconfig>
"""


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        fonts = os.path.join(work, "fonts.conf")
        with open(fonts, "w") as f:
            f.write(NO_LIBERATION.format(cache=os.path.join(work, "cache")))
        matched = subprocess.run(["fc-match", "-f", "%{family}", "Arial"], capture_output=True, text=True,
                                 env=dict(os.environ, FONTCONFIG_FILE=fonts)).stdout
        if "Liberation" in matched:
            print(f"FAILED: the font setting still finds {matched}", file=sys.stderr)
            return 1
        locale_names = ["LANG", "LC_ALL", "LC_NUMERIC", "LANGUAGE"]
        cases = [
            ("unknown arguments", ["--help", "-reverse", "-style=windows", "-platform", "offscreen",
                                   "-qwindowgeometry", "10x10+500+500", "ünïcode", ""], {}, []),
            ("no locale at all", [], {}, locale_names),
            ("C locale", [], {"LC_ALL": "C", "LANG": "C"}, []),
            ("comma locale", [], {"LC_ALL": "ru_RU.UTF-8", "LANG": "ru_RU.UTF-8"}, []),
            ("odd locale", [], {"LC_ALL": "xx_YY.bogus@nothing", "LANG": "%s%n"}, []),
            ("no Liberation fonts", [], {"FONTCONFIG_FILE": fonts}, []),
        ]
        return run_cases(cases, lambda case: solve(program, *case[1:]), name=lambda case: case[0])


if __name__ == "__main__":
    sys.exit(main())
