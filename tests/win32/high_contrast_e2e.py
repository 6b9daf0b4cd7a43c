"""The window under a High Contrast Black colour scheme (the system colours
set in the prefix's registry, the visual styles off, as Windows has them in
such a scheme): every text of the card, the title and the keys reads at a
contrast of 4.5:1 or more, measured on a screenshot of an exercise solved;
«ошибка», in the verdict's red on the white card, at 3:1 or more, the least
for large text, which the verdict's 27 pixels are (24 pixels, 18 points, and
up). «верно» is held to 4.5:1 like the rest.

  high_contrast_e2e.py --program delenie.exe --probe delenie_probe.exe --work DIR"""

import collections
import sys

from e2e.form import ANSWER, BACKSPACE, CHECK, GREEN, RED, VERDICT, VERDICT_BOX, showing
from .wine_session import WINDOW_LEFT, WINDOW_TOP, check, expected_answer, test_main, wait_for

# Windows' High Contrast Black: white text on black, yellow and green for
# what is grey elsewhere.
HIGH_CONTRAST_BLACK = {
    "Window": (0, 0, 0), "WindowText": (255, 255, 255), "ButtonFace": (0, 0, 0), "ButtonText": (255, 255, 255),
    "ButtonHilight": (255, 255, 255), "ButtonShadow": (128, 128, 128), "ButtonLight": (192, 192, 192),
    "ButtonDkShadow": (255, 255, 255), "GrayText": (63, 242, 63), "Highlight": (26, 235, 255),
    "HighlightText": (0, 0, 0), "InfoWindow": (0, 0, 0), "InfoText": (255, 255, 0), "Menu": (0, 0, 0),
    "MenuText": (255, 255, 255), "Background": (0, 0, 0),
}
LEAST_CONTRAST = 4.5
# Large text: 18 points (24 pixels at 96 dpi) and up.
LARGE_TEXT_PIXELS = 24
LEAST_LARGE_CONTRAST = 3.0


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    light, dark = sorted((luminance(a), luminance(b)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


def box_colours(session, shot, box):
    """The colours of a box (left, top, right, bottom) of the window, most
    common first: the background, then the text and its edges."""
    data = session.server.box_pixels(shot, (WINDOW_LEFT + box[0], WINDOW_TOP + box[1],
                                            box[2] - box[0], box[3] - box[1]))
    pixels = [tuple(data[i:i + 3]) for i in range(0, len(data), 3)]
    return collections.Counter(pixels).most_common()


def text_on(session, shot, box):
    """The text's colour in a box, its background's and their contrast."""
    colours = box_colours(session, shot, box)
    background = colours[0][0]
    text = max((colour for colour, _ in colours), key=lambda colour: contrast(colour, background))
    return text, background, contrast(text, background)


def verdict_shot(session, window, name, colour):
    """A screenshot once the verdict the probe has read is painted, in its colour."""
    left, top, width, height = VERDICT_BOX
    box = (WINDOW_LEFT + left, WINDOW_TOP + top, width, height)

    def painted():
        shot = window.wait_painted(name)
        return shot if session.server.count_colour(shot, box, colour) > 50 else None
    return wait_for(painted, 20, f"the verdict painted in {colour}")


def readable(session, options):
    window = session.start(options.probe)
    dividend, divisor = window.exercise()
    answer = expected_answer(dividend, divisor)
    window.type_answer(answer)
    window.click(CHECK)
    window.wait_text(VERDICT, "верно")
    shot = verdict_shot(session, window, "high_contrast.png", GREEN)

    # The texts on the window: the announcement has no place on it.
    with window.lock:
        items = {key: (role, box, name) for key, (role, box, name) in window.items.items()
                 if name.strip() and box[2] > box[0] and box[3] > box[1]}
    # The scheme is on: the keys are drawn in its black and white.
    key_colours = box_colours(session, shot, items["7"][1])
    check(key_colours[0][0] == HIGH_CONTRAST_BLACK["ButtonFace"], f"the key «7» is not in the scheme: {key_colours[:3]}")

    unreadable = []
    for key, (role, box, name) in sorted(items.items()):
        text, background, ratio = text_on(session, shot, box)
        print(f"{role} «{name}»: {text} on {background}, {ratio:.1f}:1")
        if ratio < LEAST_CONTRAST:
            unreadable.append(f"«{name}» {ratio:.1f}:1")

    # The same exercise answered wrongly: one digit rubbed out.
    window.click(BACKSPACE)
    window.wait_text(ANSWER, answer[:-1])
    window.click(CHECK)
    window.wait_text(VERDICT, "ошибка")
    shot = verdict_shot(session, window, "high_contrast_wrong.png", RED)
    check(showing("Verdict")["font"]["characterHeight"] >= LARGE_TEXT_PIXELS, "the verdict is no large text")
    text, background, ratio = text_on(session, shot, window.box(VERDICT))
    print(f"large text «ошибка»: {text} on {background}, {ratio:.1f}:1")
    if ratio < LEAST_LARGE_CONTRAST:
        unreadable.append(f"«ошибка» {ratio:.1f}:1")
    check(not unreadable, "unreadable in High Contrast: " + ", ".join(unreadable))
    window.end_with_escape()


if __name__ == "__main__":
    sys.exit(test_main(readable, themes=False, colours=HIGH_CONTRAST_BLACK))
