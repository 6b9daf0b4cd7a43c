"""Starts the installed Orca as /usr/bin/orca does, without its two steps
that reach outside the test's own session: --replace kills every Orca of
the user, and without it Orca refuses to start while one runs anywhere.
Tests running side by side each have a screen reader of their own on their
own buses. Run with Debian's /usr/bin/python3.

  orca_launch.py [DEBUG_FILE]"""

import sys


def main():
    from orca import debug
    if len(sys.argv) > 1:
        debug.debugLevel = debug.LEVEL_ALL
        debug.eventDebugLevel = debug.LEVEL_OFF
        debug.debugFile = open(sys.argv[1], "w")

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
