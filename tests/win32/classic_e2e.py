"""The window with the visual styles off: the buttons drawn as classic 3-D
push buttons, with their captions, pressed while held, and working.

  classic_e2e.py --program delenie.exe --probe delenie_probe.exe --work DIR"""

import sys

from .wine_session import box_pixels, check, test_main, wait_for
from e2e.form import ANSWER


def dark(pixels):
    return sum(1 for i in range(0, len(pixels), 3) if max(pixels[i:i + 3]) < 100)


def brightness(pixels):
    return sum(pixels) / len(pixels)


def classic(session, options):
    window = session.start(options.probe)
    window.exercise()
    box = window.box("8")
    released = box_pixels(window.wait_painted(), box)
    shot = session.screenshot("classic.png")
    # A grey face, a shadow along the bottom edge, and the digit.
    face = box_pixels(shot, (box[0] + 3, box[1] + 3, box[0] + 12, box[3] - 3))
    shadow = box_pixels(shot, (box[0] + 2, box[3] - 1, box[2] - 2, box[3]))
    check(brightness(face) < 250, f"the key's face is white ({brightness(face):.0f})")
    check(brightness(shadow) < brightness(face) - 40, "no shadow along the key's bottom edge")
    check(dark(box_pixels(shot, (box[0] + 4, box[1] + 4, box[2] - 4, box[3] - 4))) > 20, "no caption on the key")

    window.hold("8")
    wait_for(lambda: box_pixels(session.screenshot("held.png"), box) != released, 5, "the held key to show pressed")
    window.let_go()
    window.wait_text(ANSWER, "8")
    window.end_with_escape()
    print("classic push buttons: framed, captioned, pressed while held, working")


if __name__ == "__main__":
    sys.exit(test_main(classic, themes=False))
