"""The program as a screen reader sees it through AT-SPI: the window is
named by its heading, its children come in the form's reading order and
stand at their places, found there by hit testing; the exercise line, the
answer and the verdict are readable, every button has a name, the keys
work through their AT-SPI actions, and a new verdict is announced."""

import sys
import time

from . import form
from .accessible_tree import check_places, children_of, frame_of
from .desktop_session import check, expected_answer, run_test, running
from .form import ANSWER, CHECK, EXIT, OPERATOR, VERDICT


BUTTON_NAMES = {form.spoken_name(c) for c in form.CONTROLS if c["kind"] == "SpeedButton"}
COMMA, BACKSPACE = form.name_of("Comma"), form.name_of("Backspace")


def pump_until(done, seconds):
    """Dispatches the bus's events until done() holds; False if it did not
    within the seconds."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while not done():
        if time.monotonic() > deadline:
            return False
        while context.iteration(False):
            pass
        time.sleep(0.02)
    return True


def run(program_path):
    import pyatspi
    with running(program_path) as (_, program):
        dividend, divisor = program.exercise()
        frame = frame_of(program)
        check(frame.name == form.ACCESSIBLE_WINDOW_NAME, f"the window is named {frame.name!r}")
        order = children_of(frame)
        check(order == form.FORM["readingOrder"] + ["announcer"], f"the window's children: {order}")
        check_places(program, 1)
        check(program.label(OPERATOR) == "разделить на", f"the operator reads {program.label(OPERATOR)!r}")
        check(program.label(ANSWER) == "", "the answer is not empty")

        buttons = {}
        for node in program.nodes():
            if node.getRole() == pyatspi.ROLE_PUSH_BUTTON:
                buttons[node.name] = node
        check(set(buttons) == BUTTON_NAMES, f"button names {sorted(buttons)}")

        announced = []

        def on_name_change(event):
            if event.source is not None and event.source.description == VERDICT:
                announced.append(event.source.name)

        pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")

        def press(name):
            action = buttons[name].queryAction()
            check(action.nActions > 0, f"button {name!r} has no action")
            action.doAction(0)

        press(CHECK)
        program.wait_label(VERDICT, "ошибка")
        # A button's press action is an animated click of 100 ms: wait for
        # each key to take effect, as a listening pupil would.
        answer = expected_answer(dividend, divisor)
        for typed in range(1, len(answer) + 1):
            press(COMMA if answer[typed - 1] == "," else answer[typed - 1])
            program.wait_label(ANSWER, answer[:typed])
        press("9")
        program.wait_label(ANSWER, answer + "9")
        press(BACKSPACE)
        program.wait_label(ANSWER, answer)
        press(CHECK)
        program.wait_label(VERDICT, "верно")
        check(pump_until(lambda: "верно" in announced, 10),
              f"the verdict was not announced; announced {announced}")
        pyatspi.Registry.deregisterEventListener(on_name_change, "object:property-change:accessible-name")

        press(EXIT)
        code = program.wait_exit()
        check(code == 0, f"exit code {code}")
        print(f"read {dividend} : {divisor}, solved it through AT-SPI actions; announced {announced}")


def main():
    return run_test(lambda: run(sys.argv[1]))


if __name__ == "__main__":
    sys.exit(main())
