"""Prints, as JSON, where the ink of each fixed text lies in a screenshot of
the window: the title's white letters on its grey, the subtitle's and
«выбор ответа»'s dark ones, each button's caption inside its bevel. Boxes
are [left, top, right, bottom] in the window's pixels, right and bottom
exclusive, or null where no ink is.
  ink_boxes.py WINDOW_PNG   (PYTHONPATH=tests, for the form)"""

import json
import subprocess
import sys

from e2e.form import CONTROLS, WINDOW_SIZE

# A button's bevel, border and focus frame lie within this many pixels of
# its edge; its caption inside.
BEVEL = 4


def pixels(path):
    width, height = WINDOW_SIZE
    data = subprocess.run(["convert", path, "-crop", f"{width}x{height}+0+0", "+repage", "-depth", "8", "rgb:-"],
                          capture_output=True, check=True).stdout
    return lambda x, y: data[3 * (y * width + x):3 * (y * width + x) + 3]


def ink(pixel, box, is_ink):
    left, top, right, bottom = box
    xs, ys = [], []
    for y in range(top, bottom):
        for x in range(left, right):
            if is_ink(pixel(x, y)):
                xs.append(x)
                ys.append(y)
    return [min(xs), min(ys), max(xs) + 1, max(ys) + 1] if xs else None


def main():
    pixel = pixels(sys.argv[1])
    boxes = json.loads(sys.argv[2])  # the controls' boxes, auto-sized ones too
    light = lambda p: min(p) > 200
    dark = lambda p: sum(p) < 300
    out = {}
    for control in CONTROLS:
        name = control["name"]
        if name not in boxes:
            continue
        left, top, width, height = (round(v) for v in boxes[name])
        box = [left, top, left + width, top + height]
        if control["kind"] == "SpeedButton":
            out[name] = ink(pixel, [box[0] + BEVEL, box[1] + BEVEL, box[2] - BEVEL, box[3] - BEVEL], dark)
        elif control["kind"] == "Label" and control["caption"] and not control["autoSize"] and control["textColour"] == "White":
            out[name] = ink(pixel, box, light)
        elif control["kind"] == "Label" and control["autoSize"] and control["shows"] == "None":
            out[name] = ink(pixel, box, dark)
    json.dump(out, sys.stdout)


if __name__ == "__main__":
    main()
