"""Starts the installed Orca as /usr/bin/orca does, without its two steps
that reach outside the test's own session: --replace kills every Orca of
the user, and without it Orca refuses to start while one runs anywhere.
Tests running side by side each have a screen reader of their own on their
own buses. Every line Orca writes to the braille display is also written to
BRAILLE_FILE, from Orca's own braille log: Orca composes and logs each line
whether or not a display is attached. Run with Debian's /usr/bin/python3.

  orca_launch.py BRAILLE_FILE [DEBUG_FILE]"""

import logging
import sys


def main():
    from orca import debug
    if len(sys.argv) > 2:
        debug.debugLevel = debug.LEVEL_ALL
        debug.eventDebugLevel = debug.LEVEL_OFF
        debug.debugFile = open(sys.argv[2], "w")

    from orca import braille
    handler = logging.FileHandler(sys.argv[1], encoding="utf-8")
    handler.setFormatter(logging.Formatter("%(message)s"))
    braille.log.addHandler(handler)

    from orca import orca
    manager = orca.getSettingsManager()
    if not manager:
        print("orca_launch: no settings manager", file=sys.stderr)
        return 1
    manager.activate(None, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
