"""Builds the packages a second time, from a copy of the sources in another
folder and with only what makes them (no tests, no benchmarks), and compares
them byte for byte with those of the build being tested: what a school or a
distribution does to check that a download is what the sources make.

  reproducible_test.py --source DIR --build DIR --work DIR --date SECONDS
                       [--emcmake] [--pack GENERATOR] [--artifact PATH]...
                       [-- CMAKE_OPTION...]

PATH is a file the build makes, relative to its folder; GENERATOR a CPack
generator (DEB, ZIP) whose package both builds make; SECONDS the time of the
sources' last change, which the build being tested was configured with."""

import argparse
import hashlib
import os
import shutil
import subprocess
import sys
import time

JOBS = 2


def fail(message):
    print(f"FAILED: {message}", file=sys.stderr)
    sys.exit(1)


def copy_sources(source, copy):
    """The files of the sources as they are, without the build folders: in a
    git checkout, those that git does not ignore."""
    shutil.rmtree(copy, ignore_errors=True)
    if os.path.isdir(os.path.join(source, ".git")) or os.path.isfile(os.path.join(source, ".git")):
        listed = subprocess.run(["git", "-C", source, "ls-files", "-z", "--cached", "--others", "--exclude-standard"], check=True, capture_output=True).stdout
        names = [name for name in listed.decode().split("\0") if name]
    else:
        names = []
        for folder, subfolders, files in os.walk(source):
            subfolders[:] = [s for s in subfolders if not (folder == source and s.startswith("build"))
                             and s != "node_modules"]
            names += [os.path.relpath(os.path.join(folder, f), source) for f in files]
    for name in names:
        if not os.path.lexists(os.path.join(source, name)):
            continue  # deleted in the checkout
        os.makedirs(os.path.dirname(os.path.join(copy, name)), exist_ok=True)
        shutil.copy2(os.path.join(source, name), os.path.join(copy, name), follow_symlinks=False)
    return len(names)


def pack(build, generator, into):
    shutil.rmtree(into, ignore_errors=True)
    subprocess.run(["cpack", "-G", generator, "-B", into], cwd=build, check=True, stdout=subprocess.DEVNULL)
    return {name: os.path.join(into, name) for name in os.listdir(into) if os.path.isfile(os.path.join(into, name))}


def first_difference(a, b):
    with open(a, "rb") as first, open(b, "rb") as second:
        x, y = first.read(), second.read()
    if x == y:
        return None
    at = next((i for i in range(min(len(x), len(y))) if x[i] != y[i]), min(len(x), len(y)))
    return f"{len(x)} and {len(y)} bytes, first difference at byte {at}"


def sha256(path):
    with open(path, "rb") as file:
        return hashlib.sha256(file.read()).hexdigest()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--date", required=True)
    parser.add_argument("--emcmake", action="store_true")
    parser.add_argument("--pack")
    parser.add_argument("--artifact", action="append", default=[])
    parser.add_argument("options", nargs="*")
    args = parser.parse_args()
    if not args.date.isdigit():
        fail(f"the build was configured without a date ({args.date!r}): "
             "neither SOURCE_DATE_EPOCH nor a git checkout gave one")

    source, build, work = (os.path.realpath(p) for p in (args.source, args.build, args.work))
    copy, second = os.path.join(work, "source"), os.path.join(work, "build")
    if source == copy or build == second:
        fail("the second build is in the first one's folders")
    # The first build's packages made before the sources are copied: both
    # from the sources as they are now.
    first_packs = pack(build, args.pack, os.path.join(work, "packages-first")) if args.pack else {}
    started = time.monotonic()
    count = copy_sources(source, copy)
    shutil.rmtree(second, ignore_errors=True)
    env = dict(os.environ, SOURCE_DATE_EPOCH=args.date)
    configure = ["cmake", "-S", copy, "-B", second, "-DDELENIE_BUILD_TESTS=OFF", "-DDELENIE_BUILD_BENCH=OFF",
                 *args.options]
    if args.emcmake:
        configure.insert(0, "emcmake")
    quiet = {"stdout": subprocess.DEVNULL}
    subprocess.run(configure, env=env, check=True, **quiet)
    subprocess.run(["cmake", "--build", second, "--parallel", str(JOBS)], env=env, check=True, **quiet)

    pairs = {name: (os.path.join(build, name), os.path.join(second, name)) for name in args.artifact}
    if args.pack:
        second_packs = pack(second, args.pack, os.path.join(work, "packages-second"))
        if not first_packs or sorted(first_packs) != sorted(second_packs):
            fail(f"packages {sorted(first_packs)} and {sorted(second_packs)}")
        pairs.update({name: (first_packs[name], second_packs[name]) for name in first_packs})
    print(f"{count} source files copied to {copy}, built and packed in {second} "
          f"in {time.monotonic() - started:.0f} s")

    failures = []
    for name, (first, other) in sorted(pairs.items()):
        for path in (first, other):
            if not os.path.isfile(path) or os.path.getsize(path) == 0:
                fail(f"not made: {path}")
        difference = first_difference(first, other)
        if difference:
            failures.append(f"{name}: {difference}")
        else:
            print(f"identical: {name} sha256 {sha256(first)}")
    for failure in failures:
        print(f"FAILED: not reproduced: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
