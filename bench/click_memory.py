#!/usr/bin/python3
"""Resident memory of the program over thousands of random clicks, to see
where it settles and where the growth goes.

  bench/click_memory.py [--build build] [--clicks 5000] [--batch 250] [--accessible]
                        [--massif]

The program runs on an Xvfb server and a session bus of its own. Clicks land
at random points of the window (all but «Выход»), --batch at a time through
xdotool; after each batch, once the program has handled them all (its CPU
time stands still), its resident memory is read from /proc, split by
mapping: the malloc heap and other anonymous memory, and the pages of each
file it maps (libraries, font files, caches). Printed: the total after each
batch, then the mappings that grew most between the first and the last
reading. --accessible starts the accessibility bus and turns Qt's bridge to it
on, as the screen-reader tests and a user with a screen reader have it.

--massif runs the program under valgrind's heap profiler instead (its
resident memory is then valgrind's) and prints how the live heap grew from
the first reading to the last, by the stacks that allocated it."""

import argparse
import collections
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from e2e.desktop_session import Xvfb, random_points  # noqa: E402
from startup import SessionBus  # noqa: E402


def resident_by_mapping(pid):
    """KiB resident per mapping name: a file's path, [heap], [anon] and so on."""
    sizes = collections.Counter()
    name = None
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            fields = line.split()
            if not fields[0].endswith(":"):  # a mapping's header: address perms offset dev inode [path]
                name = fields[5] if len(fields) > 5 else "[anon]"
            elif fields[0] == "Rss:":
                sizes[name] += int(fields[1])
    return sizes


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def wait_until_idle(pid, quiet=0.3, limit=60):
    """Until the program's CPU time has not moved for `quiet` seconds."""
    deadline = time.monotonic() + limit
    last, since = cpu_ticks(pid), time.monotonic()
    while time.monotonic() < deadline:
        time.sleep(0.05)
        now = cpu_ticks(pid)
        if now != last:
            last, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet:
            return
    raise RuntimeError("the program did not settle")


def frame_name(text):
    """A massif stack frame's function, without address, arguments or file."""
    text = re.sub(r"^0x[0-9A-F]+: ", "", text)
    if text.startswith("in ") and "places" in text:
        return "(smaller sites)"
    library = re.search(r"\(in (?:.*/)?([^/)]+)\)$", text)
    if text.startswith("???") and library:
        return f"??? in {library.group(1)}"
    return re.sub(r"\(.*", "", text).strip()


def massif_heap(path, depth=3):
    """Live heap bytes of a one-snapshot massif file by the first `depth`
    frames of the allocating stack, allocation function first; together the
    entries add up to the whole heap."""
    held = collections.Counter()
    stack = []
    with open(path) as profile:
        for line in profile:
            node = re.match(r"( *)n(\d+): (\d+) (.*)$", line.rstrip("\n"))
            if not node:
                continue
            level, children, size = len(node.group(1)), int(node.group(2)), int(node.group(3))
            del stack[level:]
            stack.append(frame_name(node.group(4)))
            if level == depth or (0 < level < depth and children == 0):
                held[" < ".join(stack[1:])] += size
    return held


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--clicks", type=int, default=5000)
    parser.add_argument("--batch", type=int, default=250)
    parser.add_argument("--accessible", action="store_true")
    parser.add_argument("--massif", action="store_true")
    args = parser.parse_args()
    rng = random.Random(20261220)

    server = Xvfb()
    bus = SessionBus()
    env = server.env(**bus.env())
    if args.accessible:
        env.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        # Asking for its address starts the accessibility bus, as a screen reader would.
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.a11y.Bus.GetAddress"], env=env, check=True, capture_output=True)
    command = [os.path.join(args.build, "qt", "delenie")]
    folder = tempfile.mkdtemp(prefix="delenie-massif-")
    massif = os.path.join(folder, "massif.out")
    if args.massif:
        command = ["valgrind", "--tool=massif", "--detailed-freq=1", "--max-snapshots=1000", "--threshold=0.1",
                   "--time-unit=B", f"--massif-out-file={massif}", *command]
    program = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    readings = []
    try:
        time.sleep(10 if args.massif else 1)
        wait_until_idle(program.pid, quiet=1 if args.massif else 0.3)
        readings.append((0, resident_by_mapping(program.pid)))
        if args.massif:  # a detailed snapshot now, to compare the last one with
            subprocess.run(["vgdb", f"--pid={program.pid}", "detailed_snapshot", os.path.join(folder, "first")],
                           check=True, capture_output=True)
        sent = 0
        while sent < args.clicks:
            server.click_all(random_points(rng, args.batch))
            sent += args.batch
            wait_until_idle(program.pid, quiet=1 if args.massif else 0.3)
            if program.poll() is not None:
                raise RuntimeError("the program ended in the storm")
            readings.append((sent, resident_by_mapping(program.pid)))
        if args.massif:
            subprocess.run(["vgdb", f"--pid={program.pid}", "detailed_snapshot", os.path.join(folder, "last")],
                           check=True, capture_output=True)
    finally:
        program.kill()
        program.wait()
        bus.close()
        server.close()
        shutil.rmtree(folder, ignore_errors=True) if not args.massif else print(f"massif files in {folder}")

    start = sum(readings[0][1].values())
    print(f"{'clicks':>7}{'resident (KiB)':>16}{'growth':>9}{'step':>7}")
    previous = start
    for clicks, sizes in readings:
        total = sum(sizes.values())
        print(f"{clicks:7d}{total:16d}{total - start:+9d}{total - previous:+7d}")
        previous = total
    if args.massif:
        first, last = massif_heap(os.path.join(folder, "first")), massif_heap(os.path.join(folder, "last"))
        print(f"\nlive heap (massif): {sum(first.values())} bytes at the first reading, {sum(last.values())} at the last")
        print("growth by allocating stack, allocation function first (bytes then, bytes now):")
        for name in sorted(set(first) | set(last), key=lambda n: -(last[n] - first[n]))[:25]:
            print(f"{last[name] - first[name]:+9d} {last[name]:9d}  {name}")
        return
    first, last = readings[0][1], readings[-1][1]
    growth = {name: last[name] - first[name] for name in set(first) | set(last)}
    print("\nwhere it went, first reading to last (KiB):")
    for name, kib in sorted(growth.items(), key=lambda item: -abs(item[1])):
        if kib:
            print(f"{kib:+8d}  {name}")


if __name__ == "__main__":
    main()
