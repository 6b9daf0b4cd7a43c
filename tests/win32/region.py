"""Which pixels of the window a rounded region of width w, height h and
corner ellipse e holds: those whose centres lie inside the rectangle with
its corners rounded by the ellipse."""

import math
import subprocess


def inside(x, y, w, h, e):
    a = b = e / 2
    centre = y + 0.5
    dy = 0.0
    if centre < b:
        dy = b - centre
    elif centre > h - b:
        dy = centre - (h - b)
    half = a * math.sqrt(max(0.0, 1.0 - dy * dy / (b * b)))
    return math.ceil(a - half - 0.5) <= x <= math.floor(w - a + half - 0.5)


def corner_pixels(w, h, e):
    """The pixels of the four corner squares of side e/2 + 1, which the card
    paints white or blue, never black."""
    side = e // 2 + 1
    for y in list(range(side)) + list(range(h - side, h)):
        for x in list(range(side)) + list(range(w - side, w)):
            yield x, y


def corner_mistakes(screenshot, left, top, w, h, e):
    """The corner pixels of a window at left, top on the screenshot that lie
    on the wrong side of its region: outside it the black root window must
    show, inside it the white and blue card."""
    crop = subprocess.run(["convert", screenshot, "-crop", f"{w}x{h}+{left}+{top}", "+repage", "-depth", "8",
                           "rgb:-"], capture_output=True, check=True).stdout
    wrong = []
    for x, y in corner_pixels(w, h, e):
        offset = 3 * (y * w + x)
        if (crop[offset:offset + 3] == b"\0\0\0") == inside(x, y, w, h, e):
            wrong.append((x, y))
    return wrong
