#!/usr/bin/python3
"""Start-up and memory of the Windows program under Wine against a bare Win32
window of the same size built the same way, on one Xvfb server, in a Wine
prefix of the benchmark's own whose wineserver stays up between runs.

  bench/startup_wine.py --probe build/bench/delenie_launch_probe \\
                        [--windows build-win64 ...] [--runs 21] [--idle 10]

The probe (from the Linux build) starts each program in turn under wine and
reports the time from exec to its window mapped and painted, its resident
memory once shown, and (on the first run of each) the CPU time it uses over
--idle seconds left alone. Printed: medians, the ratios program / bare window
with bootstrap 95 % intervals over the interleaved pairs, and the size of
each .exe."""

import argparse
import json
import os
import statistics
import struct
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from win32.wine_session import Session  # noqa: E402
from ratio_interval import median_ratio, text  # noqa: E402


def loader(path):
    """Wine's loader for the .exe's architecture. Started by its own loader,
    the program is the process the probe watches; the wine command would
    start it from start.exe in another process."""
    with open(path, "rb") as exe:
        head = exe.read(4096)
    machine = struct.unpack_from("<H", head, struct.unpack_from("<I", head, 0x3C)[0] + 4)[0]
    return "/usr/lib/wine/wine64" if machine == 0x8664 else "/usr/lib/wine/wine"


def launch(session, probe, path, idle=0.0):
    """One start, as the probe reports it. Its output goes through a file:
    the Wine processes the first start leaves running would hold a pipe open."""
    report = os.path.join(session.work, "launch.json")
    with open(report, "w", encoding="utf-8") as out:
        subprocess.run([probe, str(idle), loader(path), path], env=session.prefix.env(session.server), check=True,
                       stdout=out, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    with open(report, encoding="utf-8") as out:
        return json.load(out)


def measure(session, probe, programs, runs, idle=0.0):
    subprocess.run(["wineserver", "-p"], env=session.prefix.env(session.server), check=True)
    results = {name: [] for name in programs}
    for path in programs.values():  # one warm-up each: disk caches, the prefix's font cache
        launch(session, probe, path)
    for run in range(runs):
        for name, path in programs.items():
            results[name].append(launch(session, probe, path, idle if run == 0 else 0.0))
    return results


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--probe", required=True, help="delenie_launch_probe of the Linux build")
    parser.add_argument("--windows", nargs="+", default=["build-win64", "build-win32"])
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--idle", type=float, default=10, help="seconds left alone on the first run, for idle CPU")
    args = parser.parse_args()
    given_prefix = os.environ.get("WINEPREFIX")
    for build in args.windows:
        # The benchmark copies the prefix the build's tests made, unless told another.
        os.environ["WINEPREFIX"] = given_prefix or os.path.abspath(os.path.join(build, "wine-prefix"))
        programs = {
            "delenie.exe": os.path.join(build, "win32", "delenie.exe"),
            "bare window": os.path.join(build, "bench", "delenie_bare_window.exe"),
        }
        session = Session(os.path.abspath(os.path.join(build, "bench", "startup")))
        try:
            results = measure(session, args.probe, programs, args.runs, args.idle)
        finally:
            session.close()

        def median(name, key):
            return statistics.median(r[key] for r in results[name])

        print(f"{build}: medians of {args.runs} runs each, alternating")
        print(f"{'':14}{'shown (ms)':>12}{'resident (KiB)':>16}{'size (bytes)':>14}"
              f"{'idle CPU over ' + str(args.idle) + ' s (ms)':>28}")
        for name, path in programs.items():
            print(f"{name:14}{median(name, 'shown_ms'):12.1f}{median(name, 'rss_kib'):16.0f}"
                  f"{os.path.getsize(path):14}{results[name][0]['idle_cpu_ms']:28.1f}")

        def values(name, key):
            return [r[key] for r in results[name]]

        for key, what in (("shown_ms", "shown"), ("rss_kib", "resident")):
            interval = median_ratio(values("delenie.exe", key), values("bare window", key))
            print(f"ratio, {what}: {text(interval)} (bootstrap 95 % interval of the median ratio)")


if __name__ == "__main__":
    main()
