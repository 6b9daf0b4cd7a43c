#!/usr/bin/python3
"""What a click costs: the pixels it repaints, the drawing requests that put
them on the screen, and (for the Qt window) the instructions it runs, against
a bare window whose one label shows or clears a digit at each click.

  bench/click_cost.py [--build build] [--clicks 40] [--callgrind]
                      [--windows build-win64 build-win32 [--no-qt]
                       [--cpu ROUNDS] [--cpu-clicks 200]]

A click is a digit key and then «BSpase», in turn, each clicked where the
pointer has just moved: the answer shows a digit and clears it again, as
the bare window's label does at clicks on two points of it. Every click is
followed by a wait until the X server has seen no drawing for a while.

Pixels: delenie_damage_watch reports each rectangle drawn on the screen
(the X server's DAMAGE extension); for each click the script adds up its
area, counts the drawing requests, and tells apart what lies on the key
clicked, in the exercise line's frame (where the answer is) and anywhere
else, which a click should never repaint.

--callgrind: each Qt program twice under valgrind's callgrind, ended by Esc
after the warm-up clicks and after as many again and --clicks more; the
difference of the two counts over --clicks is a click's instructions, all
threads together, the start-up cancelled out.

--keep DIR keeps the profiles there: callgrind_annotate --inclusive=yes on
the two of one program tells where a click's instructions go.

--windows: the same pixel count for the Windows program and for a bare Win32
label (delenie_bare_label_click.exe) under Wine, in a Wine prefix of its own
made from the one the build's tests keep.

--cpu ROUNDS: callgrind cannot run Wine, so a Windows click is weighed in CPU
time instead: in each round each program is started, warmed up, and clicked
--cpu-clicks times at a steady pace; the scheduler's count of the time its
threads ran, and the wineserver's, over those clicks, divided by them, is a
click's CPU time; the X server's is shown beside them. Printed: medians
over the rounds (taken in turn, program and bare label) and their ratio with
a bootstrap 95 % interval."""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from e2e.desktop_session import Xvfb, wait_for  # noqa: E402
from e2e.form import BY_NAME, WINDOW_LEFT, WINDOW_TOP, centre, place  # noqa: E402
from ratio_interval import median_ratio, text  # noqa: E402
from startup import SessionBus  # noqa: E402

WARM_UP = 6  # clicks before counting: first glyphs, first bevels of each look
QUIET = 0.4  # seconds without drawing that end a click's repaint
BARE_LABEL = (190, 125, 60, 45)  # as bench/bare_label_click.cpp places it
BARE_POINTS = ((121, 448), (193, 528))  # where the program's keys are
PACE = 0.025  # seconds after each move and each click of a CPU time batch


class DamageWatch:
    """The rectangles drawn on the X server's screen, as they arrive."""

    def __init__(self, watcher, env):
        self.process = subprocess.Popen([watcher], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True)
        if self.process.stdout.readline().strip() != "ready":
            raise RuntimeError("delenie_damage_watch did not start")
        self.lock = threading.Lock()
        self.rects = []  # (arrival, x, y, width, height, request)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            x, y, width, height, request = (int(v) for v in line.split())
            with self.lock:
                self.rects.append((time.monotonic(), x, y, width, height, request))

    def count(self):
        with self.lock:
            return len(self.rects)

    def since(self, index):
        with self.lock:
            return self.rects[index:]

    def wait_quiet(self, after, seconds=60):
        """Waits for drawing after the index `after`, then for QUIET seconds
        without any."""
        def quiet():
            with self.lock:
                return len(self.rects) > after and time.monotonic() - self.rects[-1][0] > QUIET
        wait_for(quiet, seconds, "the click's repaint")

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=10)


def inside(rect, box):
    x, y, width, height = rect
    left, top, box_width, box_height = box
    return x >= left and y >= top and x + width <= left + box_width and y + height <= top + box_height


def on_screen(box):
    return (WINDOW_LEFT + box[0], WINDOW_TOP + box[1], box[2], box[3])


def key_box(caption):
    return next(tuple(c["place"]) for c in BY_NAME.values() if c["kind"] == "SpeedButton" and c["caption"] == caption)


class Clicks:
    """Clicks two points in turn, each once the pointer is on it and still."""

    def __init__(self, server, watch, points):
        self.server, self.watch, self.points = server, watch, points
        self.done = 0

    def one(self, wait=True):
        x, y = self.points[self.done % len(self.points)]
        self.done += 1
        if wait:
            before = self.watch.count()
            self.server.point_at(WINDOW_LEFT + x, WINDOW_TOP + y)
            time.sleep(QUIET)  # a hover repaint, if any, is not the click's
            if self.watch.count() > before:
                self.watch.wait_quiet(before)
        else:
            self.server.point_at(WINDOW_LEFT + x, WINDOW_TOP + y)
        start = self.watch.count()
        self.server.run("xdotool", "click", "1")
        self.watch.wait_quiet(start)
        return self.watch.since(start)


def pixel_report(name, clicks, allowed):
    """allowed: a function from the click's number to {part name: box}."""
    areas, requests, parts = [], [], {}
    for number, rects in enumerate(clicks):
        boxes = allowed(number)
        areas.append(sum(r[3] * r[4] for r in rects))
        requests.append(len({r[5] for r in rects}))
        for r in rects:
            part = next((p for p, box in boxes.items() if inside(r[1:5], on_screen(box))), "elsewhere")
            parts[part] = parts.get(part, 0) + r[3] * r[4]
    spread = "".join(f", {p} {a / len(clicks):.0f}" for p, a in sorted(parts.items()))
    print(f"{name:28}{statistics.median(areas):10.0f} px{statistics.median(requests):6.0f} requests "
          f"(px a click: mean {statistics.mean(areas):.0f}{spread}; over {len(clicks)} clicks)")


def program_points():
    return (centre(key_box("5")), centre(key_box("BSpase")))


def program_allowed(number):
    key = key_box("5") if number % 2 == 0 else key_box("BSpase")
    return {"on the key": key, "in the exercise line": place("Shape5")}


def bare_allowed(_number):
    return {"on the label": BARE_LABEL}


def start_window(server, watch, command, env, title, seconds=120):
    before = watch.count()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = wait_for(lambda: server.window_id(title), seconds, f"the window {title!r}")
    watch.wait_quiet(before, seconds)
    server.run("xdotool", "windowfocus", "--sync", str(window))
    return process


def measure_pixels(server, watch, command, env, title, points, clicks):
    process = start_window(server, watch, command, env, title)
    try:
        driver = Clicks(server, watch, points)
        for _ in range(WARM_UP):
            driver.one()
        return [driver.one() for _ in range(clicks)]
    finally:
        process.kill()
        process.wait()
        server.point_at(1000, 700)


def instructions(server, watch, path, env, title, points, clicks, keep=None):
    """Instructions of the whole run: start, clicks, Esc. The profile is kept
    as `keep` if given."""
    with tempfile.TemporaryDirectory() as folder:
        out = keep or os.path.join(folder, "callgrind.out")
        process = start_window(server, watch, ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", path],
                               env, title)
        driver = Clicks(server, watch, points)
        for _ in range(clicks):
            driver.one()
        server.key("Escape")
        process.wait(timeout=120)
        server.point_at(1000, 700)
        with open(out) as profile:
            for line in profile:
                if line.startswith(("summary:", "totals:")):
                    return int(line.split()[1])
    raise RuntimeError(f"no totals in the profile of {path}")


def linux(args):
    programs = {
        "delenie": ([os.path.join(args.build, "qt", "delenie")], "Delenie", program_points(), program_allowed),
        "bare label": ([os.path.join(args.build, "bench", "delenie_bare_label_click")], "Bare", BARE_POINTS,
                       bare_allowed),
    }
    watcher = os.path.join(args.build, "bench", "delenie_damage_watch")
    server = Xvfb()
    bus = SessionBus()
    try:
        env = server.env(**bus.env())
        server.point_at(1000, 700)
        watch = DamageWatch(watcher, env)
        print("Qt, a click (medians):")
        for name, (command, title, points, allowed) in programs.items():
            pixel_report(name, measure_pixels(server, watch, command, env, title, points, args.clicks), allowed)
        if args.callgrind:
            counts = {}
            for name, (command, title, points, _) in programs.items():
                keep = [os.path.join(os.path.abspath(args.keep), f"{title.lower()}-{n}.callgrind") if args.keep else None
                        for n in (WARM_UP, WARM_UP + args.clicks)]
                short = instructions(server, watch, command[0], env, title, points, WARM_UP, keep[0])
                long = instructions(server, watch, command[0], env, title, points, WARM_UP + args.clicks, keep[1])
                counts[name] = (long - short) / args.clicks
                print(f"{name:28}{counts[name] / 1e6:10.3f} M instructions a click "
                      f"({short / 1e6:.1f} M with {WARM_UP} clicks, {long / 1e6:.1f} M with {WARM_UP + args.clicks})")
            print(f"{'ratio':28}{counts['delenie'] / counts['bare label']:10.2f}")
        watch.close()
    finally:
        bus.close()
        server.close()


def thread_time_ns(pid):
    """How long the threads of a process have run, in nanoseconds: the
    scheduler's own count, finer than the clock ticks of /proc/PID/stat."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                total += int(stat.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that has just ended
    return total


def wineserver_pid(prefix):
    """The wineserver of a prefix: it works in a folder named after the
    prefix's device and inode."""
    where = os.stat(prefix)
    folder = f"server-{where.st_dev:x}-{where.st_ino:x}"
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/comm") as comm:
                if (comm.read().startswith("wineserver")
                        and os.path.basename(os.readlink(f"/proc/{pid}/cwd")) == folder):
                    return int(pid)
        except OSError:
            continue
    raise RuntimeError(f"no wineserver for {prefix}")


def cpu_per_click(session, watch, path, title, points, clicks):
    """Microseconds of CPU a click: (the program's threads, the
    wineserver's, the X server's), and drawing requests a click."""
    from startup_wine import loader  # the process started is the program itself
    env = session.prefix.env(session.server)
    server = session.server
    process = start_window(server, watch, [loader(path), path], env, title)
    try:
        driver = Clicks(server, watch, points)
        for _ in range(WARM_UP):
            driver.one()
        wineserver = wineserver_pid(env["WINEPREFIX"])
        batch = []
        for n in range(clicks):
            x, y = points[(driver.done + n) % len(points)]
            batch += ["mousemove", str(WINDOW_LEFT + x), str(WINDOW_TOP + y), "sleep", str(PACE),
                      "click", "1", "sleep", str(PACE)]
        start = watch.count()
        counted = (process.pid, wineserver, server.process.pid)
        before = [thread_time_ns(pid) for pid in counted]
        server.run("xdotool", *batch)
        watch.wait_quiet(start)
        spent = [thread_time_ns(pid) - b for pid, b in zip(counted, before)]
        requests = len({r[5] for r in watch.since(start)})
        return (*(ns / clicks / 1e3 for ns in spent), requests / clicks)
    finally:
        process.kill()
        process.wait()
        server.point_at(1000, 700)


def windows_cpu(session, watch, build, rounds, clicks):
    programs = {
        "delenie.exe": (os.path.join(build, "win32", "delenie.exe"), "Delenie", program_points()),
        "bare label": (os.path.join(build, "bench", "delenie_bare_label_click.exe"), "Bare", BARE_POINTS),
    }
    results = {name: [] for name in programs}
    for _ in range(rounds):
        for name, (path, title, points) in programs.items():
            results[name].append(cpu_per_click(session, watch, path, title, points, clicks))
    print(f"{build}: CPU time a click, medians of {rounds} rounds of {clicks} clicks, in turn")
    for name, runs in results.items():
        print(f"{name:28}{statistics.median(r[0] for r in runs):10.1f} µs program"
              f"{statistics.median(r[1] for r in runs):10.1f} µs wineserver"
              f"{statistics.median(r[2] for r in runs):10.1f} µs X server"
              f"{statistics.median(r[3] for r in runs):8.2f} drawing requests a click")
    for what, pick in (("program", lambda r: r[0]), ("program + wineserver", lambda r: r[0] + r[1])):
        interval = median_ratio([pick(r) for r in results["delenie.exe"]], [pick(r) for r in results["bare label"]])
        print(f"ratio, {what}: {text(interval)} (bootstrap 95 % interval of the median ratio)")


def windows(args, build):
    from win32.wine_session import Session  # only where Wine is used
    os.environ["WINEPREFIX"] = os.path.abspath(os.path.join(build, "wine-prefix"))
    session = Session(os.path.abspath(os.path.join(build, "bench", "clicks")))
    try:
        env = session.prefix.env(session.server)
        session.server.point_at(1000, 700)
        watch = DamageWatch(os.path.join(args.build, "bench", "delenie_damage_watch"), session.server.env())
        program = os.path.join(build, "win32", "delenie.exe")
        clicks = measure_pixels(session.server, watch, ["wine", program], env, "Delenie", program_points(),
                                args.clicks)
        pixel_report(f"{build} delenie.exe", clicks, program_allowed)
        bare = os.path.join(build, "bench", "delenie_bare_label_click.exe")
        clicks = measure_pixels(session.server, watch, ["wine", bare], env, "Bare", BARE_POINTS, args.clicks)
        pixel_report(f"{build} bare label", clicks, bare_allowed)
        if args.cpu:
            windows_cpu(session, watch, build, args.cpu, args.cpu_clicks)
        watch.close()
    finally:
        session.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build", help="the Linux build: the Qt programs and the damage watch")
    parser.add_argument("--clicks", type=int, default=40)
    parser.add_argument("--callgrind", action="store_true")
    parser.add_argument("--keep", help="a folder to keep the callgrind profiles in, named by program and clicks")
    parser.add_argument("--windows", nargs="*", default=[], help="Windows builds to measure under Wine")
    parser.add_argument("--no-qt", action="store_true", help="only the Windows builds")
    parser.add_argument("--cpu", type=int, default=0, metavar="ROUNDS",
                        help="Windows builds: CPU time a click over this many rounds")
    parser.add_argument("--cpu-clicks", type=int, default=200, help="clicks of each round of --cpu")
    args = parser.parse_args()
    if not args.no_qt:
        linux(args)
    if args.windows:
        print("Windows under Wine, a click (medians):")
    for build in args.windows:
        windows(args, build)


if __name__ == "__main__":
    main()
