#!/usr/bin/python3
"""Start-up, memory and idling of the program against a bare frameless Qt
window with one label, on one Xvfb server.

  bench/startup.py [--build build] [--runs 15] [--idle 10]

Each program is started in turn, --runs times; the probe reports the time
from exec to the window mapped and painted, the resident memory once shown,
and (on the first run of each) the CPU time used over --idle seconds left
alone. Printed: medians and the ratio program / bare window."""

import argparse
import json
import os
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from desktop_session import Xvfb  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--idle", type=float, default=10)
    args = parser.parse_args()
    probe = os.path.join(args.build, "bench", "delenie_launch_probe")
    programs = {
        "delenie": os.path.join(args.build, "qt", "delenie"),
        "bare window": os.path.join(args.build, "bench", "delenie_bare_window"),
    }
    server = Xvfb()
    results = {name: [] for name in programs}
    try:
        env = server.env(XDG_RUNTIME_DIR=os.environ.get("XDG_RUNTIME_DIR", "/tmp"))
        for name, path in programs.items():  # one warm-up each: disk caches, font caches
            subprocess.run([probe, "0", path], env=env, check=True, capture_output=True)
        for run in range(args.runs):
            for name, path in programs.items():
                idle = args.idle if run == 0 else 0
                out = subprocess.run([probe, str(idle), path], env=env, check=True, capture_output=True,
                                     text=True).stdout
                results[name].append(json.loads(out))
    finally:
        server.close()

    def median(name, key):
        return statistics.median(r[key] for r in results[name])

    print(f"{'':14}{'shown (ms)':>12}{'resident (KiB)':>16}{'idle CPU over ' + str(args.idle) + ' s (ms)':>28}")
    for name in programs:
        print(f"{name:14}{median(name, 'shown_ms'):12.1f}{median(name, 'rss_kib'):16.0f}"
              f"{results[name][0]['idle_cpu_ms']:28.1f}")
    print(f"{'ratio':14}{median('delenie', 'shown_ms') / median('bare window', 'shown_ms'):12.2f}"
          f"{median('delenie', 'rss_kib') / median('bare window', 'rss_kib'):16.2f}")
    print(f"medians of {args.runs} runs each, alternating, on one Xvfb server")


if __name__ == "__main__":
    main()
