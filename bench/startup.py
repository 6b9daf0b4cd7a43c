#!/usr/bin/python3
"""Start-up, memory and idling of the program against a bare frameless Qt
window with one label, on one Xvfb server and one session bus, as a desktop
has them.

  bench/startup.py [--build build] [--runs 21] [--repeat 3] [--idle 10]
                   [--callgrind] [--cpus 0,1] [--program P] [--against Q]
                   [--variant V] [--a11y-bus]

Wall time: each program is started in turn, --runs times, and that --repeat
times; the probe reports the time from exec to the window mapped and
painted, the resident memory once shown, and (on the first run of each) the
CPU time used and the wake-ups of its threads over --idle seconds left
alone. Printed: the medians of each round, their ratio program / bare
window, the median of the rounds' ratios, and the ratio of the medians of
all pairs with a bootstrap 95 % interval over the interleaved pairs.

--callgrind also counts the instructions from exec to the first frame at the
X server, all threads together: each program once under valgrind, with
libdelenie_first_frame_exit.so preloaded to end it there. Unlike wall time,
this count barely moves with the load on the machine.

--program and --against put other builds in the two places, to compare a
change with what it replaces. --variant adds a third program to every
round, started in turn with the other two, and gives its ratios against the
bare window beside the program's: a change and what it replaces, each
against the same floor in the same run.

--cpus runs everything the script starts (X server, bus, programs) on those
CPUs only, to see the program as a machine with fewer cores would.

--a11y-bus also starts the AT-SPI bus launcher on the session bus, with the
desktop's accessibility status off, as a desktop without a screen reader
has it: the program joins that bus anyway (so that a screen reader started
later finds it), the bare window does not, and the difference is what
joining costs."""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from e2e.desktop_session import Xvfb  # noqa: E402
from ratio_interval import median_ratio, text  # noqa: E402


class SessionBus:
    """A session bus of its own, with a private runtime directory."""

    def __init__(self):
        self.runtime = tempfile.mkdtemp(prefix="delenie-bench-")
        os.chmod(self.runtime, 0o700)
        self.process = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                        stdout=subprocess.PIPE, text=True,
                                        env=dict(os.environ, XDG_RUNTIME_DIR=self.runtime))
        self.address = self.process.stdout.readline().strip()
        if not self.address:
            raise RuntimeError("dbus-daemon did not start")

    def env(self):
        return {"DBUS_SESSION_BUS_ADDRESS": self.address, "XDG_RUNTIME_DIR": self.runtime}

    def start_a11y_bus(self, display):
        """The AT-SPI bus launcher, the accessibility status off."""
        self.launcher = subprocess.Popen(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
            env=dict(os.environ, **self.env(), DISPLAY=display, GSETTINGS_BACKEND="memory"),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(200):
            # Asked without starting it: the bus would start a second one.
            found = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                    "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                    "string:org.a11y.Bus"], env=dict(os.environ, **self.env()),
                                   capture_output=True, text=True)
            if "boolean true" in found.stdout:
                return
            time.sleep(0.05)
        raise RuntimeError("the AT-SPI bus did not start")

    def close(self):
        if getattr(self, "launcher", None) is not None:
            self.launcher.terminate()
            self.launcher.wait(timeout=10)
        self.process.terminate()
        self.process.wait(timeout=10)
        shutil.rmtree(self.runtime, ignore_errors=True)


def instructions(path, env, hook):
    """Instructions from exec to the first frame at the X server."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", path],
                       env=dict(env, LD_PRELOAD=hook), check=True, capture_output=True)
        with open(out) as profile:
            for line in profile:
                if line.startswith(("summary:", "totals:")):
                    return int(line.split()[1])
    raise RuntimeError(f"no totals in the profile of {path}")


def wall_round(probe, programs, env, runs, idle):
    results = {name: [] for name in programs}
    for run in range(runs):
        for name, path in programs.items():
            out = subprocess.run([probe, str(idle if run == 0 else 0), path], env=env, check=True,
                                 capture_output=True, text=True).stdout
            results[name].append(json.loads(out))
    return results


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--idle", type=float, default=10)
    parser.add_argument("--callgrind", action="store_true")
    parser.add_argument("--cpus", help="comma-separated CPU numbers to run on")
    parser.add_argument("--program", help="the program to measure, if not the build's")
    parser.add_argument("--against", help="what to measure it against, if not the bare window")
    parser.add_argument("--variant", help="another build of the program, measured in the same rounds")
    parser.add_argument("--a11y-bus", action="store_true", help="an AT-SPI bus on the session bus, status off")
    args = parser.parse_args()
    if args.cpus:
        os.sched_setaffinity(0, {int(c) for c in args.cpus.split(",")})
    probe = os.path.join(args.build, "bench", "delenie_launch_probe")
    hook = os.path.abspath(os.path.join(args.build, "bench", "libdelenie_first_frame_exit.so"))
    programs = {
        "delenie": args.program or os.path.join(args.build, "qt", "delenie"),
        "bare window": args.against or os.path.join(args.build, "bench", "delenie_bare_window"),
    }
    if args.variant:
        programs["variant"] = args.variant
    measured = [name for name in programs if name != "bare window"]
    print(f"CPUs: {sorted(os.sched_getaffinity(0))} of {os.cpu_count()}")

    server = Xvfb()
    bus = SessionBus()
    if args.a11y_bus:
        bus.start_a11y_bus(server.display)
    rounds = []
    counts = {}
    try:
        env = server.env(**bus.env())
        for path in programs.values():  # one warm-up each: disk caches, font caches, the bus's services
            subprocess.run([probe, "0", path], env=env, check=True, capture_output=True)
        if args.callgrind:
            counts = {name: instructions(path, env, hook) for name, path in programs.items()}
        for r in range(args.repeat):
            rounds.append(wall_round(probe, programs, env, args.runs, args.idle if r == 0 else 0))
    finally:
        bus.close()
        server.close()

    def median(results, name, key):
        return statistics.median(r[key] for r in results[name])

    ratios = {name: [] for name in measured}
    print(f"{'':24}{'shown (ms)':>12}{'resident (KiB)':>16}{'idle CPU (ms)':>15}{'idle wake-ups':>15}")
    for number, results in enumerate(rounds, 1):
        for name in programs:
            first = results[name][0]
            idle = f"{first['idle_cpu_ms']:15.1f}{first['idle_wake_ups']:15d}" if number == 1 else ""
            print(f"{'round ' + str(number) + ' ' + name:24}{median(results, name, 'shown_ms'):12.1f}"
                  f"{median(results, name, 'rss_kib'):16.0f}{idle}")
        for name in measured:
            ratio = median(results, name, "shown_ms") / median(results, "bare window", "shown_ms")
            ratios[name].append(ratio)
            rss = median(results, name, "rss_kib") / median(results, "bare window", "rss_kib")
            print(f"{'round ' + str(number) + ' ' + name + ' ratio':24}{ratio:12.3f}{rss:16.3f}")
    for name in measured:
        print(f"{name}: wall ratio, median of {len(rounds)} rounds of {args.runs} pairs: "
              f"{statistics.median(ratios[name]):.3f} (rounds: {', '.join(f'{r:.3f}' for r in ratios[name])})")
    print(f"idle CPU and wake-ups over {args.idle:g} s in round 1")
    for name in measured:
        for key, what in (("shown_ms", "shown"), ("rss_kib", "resident")):
            pooled = [[r[key] for results in rounds for r in results[n]] for n in (name, "bare window")]
            print(f"{name}: ratio of all {len(pooled[0])} pairs, {what}: {text(median_ratio(*pooled))} "
                  "(bootstrap 95 % interval of the median ratio)")
    if args.variant:
        pooled = [[r["shown_ms"] for results in rounds for r in results[n]] for n in ("delenie", "variant")]
        print(f"delenie / variant, shown: {text(median_ratio(*pooled))}")
    if counts:
        for name, count in counts.items():
            print(f"instructions exec -> first frame, {name}: {count / 1e6:.1f} M")
        for name in measured:
            print(f"{name}: instruction ratio: {counts[name] / counts['bare window']:.3f}")


if __name__ == "__main__":
    main()
