"""Prints, as JSON, the box of every control of the Qt window on an Xvfb
server of its own, as its screen-reader interface reports it, with the
exercise's two numbers as the labels show them (and, given a second
argument, a screenshot of the window in that PNG file): {"boxes": {name: [left, top, width,
height]}, "texts": {name: text}}, places relative to the window.
  qt_boxes.py PROGRAM [PNG]   (run under dbus-run-session, PYTHONPATH=tests)"""

import json
import os
import subprocess
import sys

import pyatspi

from e2e.desktop_session import running, shown_text
from e2e.form import CONTROLS, WINDOW_SIZE


def main():
    with running(sys.argv[1]) as (server, program):
        program.exercise()  # on the accessibility bus, the first exercise shown
        left, top = program.origin
        nodes = list(program.nodes())
        boxes, texts = {}, {}
        for control in CONTROLS:
            if control["kind"] not in ("Label", "SpeedButton"):
                continue
            for node in nodes:
                if node.getRoleName() in ("application", "frame", "window", "filler"):
                    continue
                wanted = control["accessibleName"] or control["caption"]
                named = bool(wanted) and node.name == wanted
                described = control["accessibleDescription"] and node.description == control["accessibleDescription"]
                if described or (not control["accessibleDescription"] and named):
                    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                    boxes[control["name"]] = [e.x - left, e.y - top, e.width, e.height]
                    if control["name"] in ("L_pr1", "L_pr2"):
                        texts[control["name"]] = shown_text(node.name)
                    break
        if len(sys.argv) > 2:
            full = sys.argv[2] + ".screen.png"
            server.screenshot(full)
            width, height = WINDOW_SIZE
            subprocess.run(["convert", full, "-crop", f"{width}x{height}+{left}+{top}", "+repage", sys.argv[2]],
                           check=True)
            os.remove(full)
        json.dump({"boxes": boxes, "texts": texts}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
