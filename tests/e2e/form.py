"""The window's form definition as the build wrote it (form.json, found
through DELENIE_FORM_JSON, which CTest sets): places, captions, the window's
size and place on the screen, the colours the tests look for. Tests read the
form here instead of restating it."""

import json
import os

_SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def _path():
    if os.environ.get("DELENIE_FORM_JSON"):
        return os.environ["DELENIE_FORM_JSON"]
    # Scripts run by hand (the benchmarks, tools/screenshot.py) read the copy
    # of a build that tools/test makes.
    for build in ("build", "build-win32", "build-win64"):
        path = os.path.join(_SOURCE, build, "form", "form.json")
        if os.path.isfile(path):
            return path
    return os.path.join(_SOURCE, "build", "form", "form.json")


_PATH = _path()

try:
    with open(_PATH, encoding="utf-8") as source:
        FORM = json.load(source)
except OSError as error:
    raise SystemExit(f"no form definition at {_PATH} ({error.strerror}): build first, "
                     "or set DELENIE_FORM_JSON") from None

CONTROLS = FORM["controls"]  # in painting order
BY_NAME = {control["name"]: control for control in CONTROLS}

WINDOW_LEFT, WINDOW_TOP = FORM["window"]["screenLeft"], FORM["window"]["screenTop"]
WINDOW_SIZE = (FORM["window"]["width"], FORM["window"]["height"])
ACCESSIBLE_WINDOW_NAME = FORM["window"]["accessibleName"]
# The corner ellipse of the window's rounded shape.
CORNER_ELLIPSE = FORM["window"]["cornerEllipse"]

GREEN = tuple(FORM["colours"]["verdictGreen"])
RED = tuple(FORM["colours"]["verdictRed"])


def place(name):
    """Left, top, width and height of a control in the window."""
    return tuple(BY_NAME[name]["place"])


def centre(box):
    left, top, width, height = box
    return left + width // 2, top + height // 2


def showing(text):
    """The label that shows a board text (Dividend, Operator, Divisor,
    Answer, Verdict)."""
    return next(c for c in CONTROLS if c["kind"] == "Label" and c["shows"] == text)


def bound_to(click):
    """The buttons bound to a click (Digit, Comma, Backspace, CheckAnswer,
    NextExercise, Exit), in painting order."""
    return [c for c in CONTROLS if c["click"] == click]


def spoken_name(control):
    """What a screen reader gets as a control's name: its accessible name,
    or else its caption."""
    return control["accessibleName"] or control["caption"]


def name_of(click):
    """The accessible name of the button bound to a click."""
    return spoken_name(bound_to(click)[0])


# Centres of the buttons in the window, by caption.
BUTTONS = {c["caption"]: centre(c["place"]) for c in CONTROLS if c["kind"] == "SpeedButton"}
# The verdict box: left, top, width, height in the window.
VERDICT_BOX = tuple(showing("Verdict")["place"])
# Where «Выход» stands in the window: left, top, width, height.
EXIT_BUTTON = tuple(bound_to("Exit")[0]["place"])
# The command buttons' captions, the keys of BUTTONS beside the digits and
# the comma: click(CHECK) rather than click("Проверка").
CHECK = bound_to("CheckAnswer")[0]["caption"]
NEXT = bound_to("NextExercise")[0]["caption"]
EXIT = bound_to("Exit")[0]["caption"]
BACKSPACE = bound_to("Backspace")[0]["caption"]
# The labels of the board by the description a screen reader knows them by.
DIVIDEND = showing("Dividend")["accessibleDescription"]
OPERATOR = showing("Operator")["accessibleDescription"]
DIVISOR = showing("Divisor")["accessibleDescription"]
ANSWER = showing("Answer")["accessibleDescription"]
VERDICT = showing("Verdict")["accessibleDescription"]
