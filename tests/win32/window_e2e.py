"""The Windows window under Wine, as the user meets it: its place and size,
the corners its region cuts, the three ways to end it, a key clicked at its
place, a double click, a press let go elsewhere, and a keyboard that enters
nothing.

  window_e2e.py --program delenie.exe --probe delenie_probe.exe --work DIR"""

import os
import subprocess
import sys
from . import region
from .wine_session import WINDOW_LEFT, WINDOW_TOP, box_pixels, check, test_main, wait_for
from e2e.form import ANSWER, BACKSPACE, CORNER_ELLIPSE, EXIT, WINDOW_SIZE

WIDTH, HEIGHT = WINDOW_SIZE


def icon_is_the_programs(window):
    """The X side shows the program's own icon, from its resources."""
    width, height, argb = window.icon()
    ico = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "win32", "delenie.ico")
    sizes = subprocess.run(["identify", "-format", "%w\n", ico], capture_output=True, text=True, check=True).stdout
    index = sizes.split().index(str(width))
    rgba = subprocess.run(["convert", f"{ico}[{index}]", "-depth", "8", "rgba:-"], capture_output=True,
                          check=True).stdout
    expected = [(a << 24) | (r << 16) | (g << 8) | b
                for r, g, b, a in (rgba[i:i + 4] for i in range(0, len(rgba), 4))]
    same = sum(1 for shown, own in zip(argb, expected) if shown == own)
    check(width == height and same >= 0.99 * width * height,
          f"the window's {width} × {height} icon matches the program's in {same} pixels only")


def program_window(session, program):
    """The shipped program: place, size, region, and its three ends."""
    # Esc, with no click into the window first.
    shown = session.start(program)
    geometry = shown.geometry()
    check(geometry == (WINDOW_LEFT, WINDOW_TOP, WIDTH, HEIGHT), f"window at {geometry}")
    wrong = region.corner_mistakes(shown.wait_painted("program.png"), WINDOW_LEFT, WINDOW_TOP, WIDTH, HEIGHT,
                                   CORNER_ELLIPSE)
    check(not wrong, f"{len(wrong)} corner pixels on the wrong side of the region, e.g. {wrong[:5]}")
    icon_is_the_programs(shown)
    shown.end_with_escape()

    ends = [("Alt+F4", lambda p: p.key("alt+F4")), (EXIT, lambda p: p.click(EXIT))]
    for name, end in ends:
        running = session.start(program)
        running.wait_painted()
        end(running)
        code = running.wait_exit(name)
        check(code == 0, f"{name}: exit code {code}")


def probe_window(session, probe):
    """The same window, read through its probe: clicks and keys."""
    window = session.start(probe)
    window.exercise()
    check(window.text(ANSWER) == "", "an answer before any key")
    window.check_line_chained()

    window.click("7")
    window.wait_text(ANSWER, "7")
    window.click("5", repeat=2)
    window.wait_text(ANSWER, "755")

    # Held, a key shows pressed, not merely as under the mouse, and fires
    # only when let go.
    cold = box_pixels(window.wait_painted("cold.png"), window.box("9"))
    window.hover("9")
    hovered = wait_for(lambda: (lambda shown: shown if shown != cold else None)(
        box_pixels(session.screenshot("hovered.png"), window.box("9"))), 5, "the key under the mouse to show it")
    window.hold("9")
    wait_for(lambda: box_pixels(session.screenshot("held.png"), window.box("9")) != hovered, 5,
             "the held key to show pressed")
    check(window.text(ANSWER) == "755", "a key fired while held")
    window.let_go()
    window.wait_text(ANSWER, "7559")

    # Pressed on "1", let go over "2": neither fires.
    one, two = window.box("1"), window.box("2")
    window.press_and_release((WINDOW_LEFT + (one[0] + one[2]) // 2, WINDOW_TOP + (one[1] + one[3]) // 2),
                             (WINDOW_LEFT + (two[0] + two[2]) // 2, WINDOW_TOP + (two[1] + two[3]) // 2))
    window.click(BACKSPACE)
    window.wait_text(ANSWER, "755")

    # Keys the window has no use for. A click sent after them must act: once
    # it has, they have arrived too, and none entered or erased anything.
    seen = window.mark()
    for key in ("1", "comma", "BackSpace", "Return", "space", "a", "KP_5"):
        window.key(key)
    window.click(BACKSPACE)
    window.wait_text(ANSWER, "75")
    answers = window.texts_since(seen, ANSWER)
    check(answers == ["75"], f"after the keys and «BSpase» the answer read {answers}, not only '75'")
    check(window.process.poll() is None, "a key other than Esc ended the window")
    window.end_with_escape()


def window_test(session, options):
    program_window(session, options.program)
    probe_window(session, options.probe)
    print(f"{options.program}: place, region, icon, ends, clicks and keys as designed")


if __name__ == "__main__":
    sys.exit(test_main(window_test))
