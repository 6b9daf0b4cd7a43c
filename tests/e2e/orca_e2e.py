"""The program as a blind pupil hears it, with the real Orca speaking in
Russian into speech-dispatcher, whose output is written down: the window is
announced by its heading, then its first exercise, each once; every «Проверка» is spoken, a wrong answer, the
same wrong answer again and the right one; each key says the answer so
far; «Далее» says the new exercise in words; flat review names the comma
key; «Выход» ends the program with code 0.

  orca_e2e.py PROGRAM                  as above
  orca_e2e.py PROGRAM --started-first  a program started before Orca: Orca
                                       finds it, hears the exercise it
                                       missed, once, and speaks its verdict
  orca_e2e.py PROGRAM --scaled         at QT_SCALE_FACTOR=2, Orca's own
                                       click on the key «8» found in flat
                                       review enters an 8
  orca_e2e.py PROGRAM --review         Orca's own keys alone: flat review
                                       reads the exercise line as one
                                       phrase, its comma said; its click
                                       checks (the verdict said first),
                                       keys the answer in and draws the next
                                       exercise (said first)"""

import contextlib
import os
import sys
import time

from . import form
from .desktop_session import Program, check, expected_answer, run_test
from .orca_session import OrcaSession, spoken_exercise, spoken_number


COMMA, BACKSPACE = form.name_of("Comma"), form.name_of("Backspace")
CHECK, NEXT, EXIT = form.CHECK, form.NEXT, form.EXIT
# Orca takes two presses of one review key within this time for a double one.
DOUBLE_PRESS = 0.6


def start_program(session, program_path, **extra):
    # Nothing in the environment asks Qt to join the accessibility bus: the
    # program has to do it on its own.
    env = session.env(**extra)
    # Under the sanitizers: whole stacks, so that the suppressions for the
    # D-Bus library match what Qt's bus connection keeps, which the fast
    # unwinder cuts off at Qt's first frame.
    for name in ("ASAN_OPTIONS", "LSAN_OPTIONS"):
        if os.environ.get(name):
            env[name] = os.environ[name] + ":fast_unwind_on_malloc=0"
    return Program(session.server, program_path, env=env,
                   unset=["QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY"])


def started_orca(session):
    """Starts Orca and waits for it to say so; returns where it did."""
    session.start_orca()
    return session.wait_orca()


def heard_heading(session, start):
    """Where Orca said the window's heading, after start."""
    return session.wait_spoken(said(form.ACCESSIBLE_WINDOW_NAME), start, "the window's heading")


@contextlib.contextmanager
def window_heard(program_path, session_size=None, **extra):
    """Orca started, then the program: gives the session, the program, where
    Orca said it had started and where it said the window's heading; the
    program and the session end with the case."""
    session = OrcaSession(size=session_size) if session_size else OrcaSession()
    program = None
    try:
        start = started_orca(session)
        program = start_program(session, program_path, **extra)
        yield session, program, start, heard_heading(session, start)
    finally:
        if program is not None:
            program.kill()
        session.close()


def buttons_of(program):
    import pyatspi
    return {node.name: node for node in program.nodes() if node.getRole() == pyatspi.ROLE_PUSH_BUTTON}


def press(buttons, name):
    action = buttons[name].queryAction()
    check(action.nActions > 0, f"button {name!r} has no action")
    action.doAction(0)


def said(text):
    return lambda line: text in line


def check_said_once(session, start, end, texts):
    """Each text was said once among the utterances from start to end."""
    lines = session.spoken()[start:end]
    for text in texts:
        times = sum(text in line for line in lines)
        check(times == 1, f"{text!r} said {times} times at start; spoken: {lines}")


def review(session, heard, key):
    """Presses a flat review key (the keypad with Num Lock off) and waits
    for what Orca says to it; returns where that is in the utterances."""
    session.key(key)
    return session.wait_spoken(lambda line: line != "", heard + 1, f"what Orca says to {key}")


def review_until(session, heard, key, wanted, presses=12):
    """Presses a flat review key until what Orca says to it is wanted."""
    for _ in range(presses):
        if wanted(session.spoken()[heard]):
            return heard
        # Not within Orca's double-press time, which would spell the line.
        time.sleep(DOUBLE_PRESS)
        heard = review(session, heard, key)
    check(wanted(session.spoken()[heard]), f"after {presses} presses of {key}: {session.spoken()}")
    return heard


def listened(program_path):
    with window_heard(program_path) as (session, program, start, heading):
        # Then the first exercise, as the labels show it.
        first = spoken_exercise(*program.exercise())
        heard = session.wait_spoken(said(first), heading + 1, f"the first exercise «{first}» after the heading")

        buttons = buttons_of(program)
        # A wrong verdict, then the same again: each must be spoken.
        press(buttons, CHECK)
        heard = session.wait_spoken(said("ошибка"), heard + 1, "the first «ошибка»")
        # Whatever the start had to say came before the verdict: the
        # exercise was said once, the heading once.
        check_said_once(session, start, heard, [form.ACCESSIBLE_WINDOW_NAME, first])
        press(buttons, CHECK)
        heard = session.wait_spoken(said("ошибка"), heard + 1, "the repeated «ошибка»")

        dividend, divisor = program.exercise()
        answer = expected_answer(dividend, divisor)
        for typed in range(1, len(answer) + 1):
            key = answer[typed - 1]
            press(buttons, COMMA if key == "," else key)
            echo = "ответ " + spoken_number(answer[:typed])
            heard = session.wait_spoken(lambda line: line.endswith((echo, echo + ".")), heard + 1, f"{echo!r} after a key")
        press(buttons, CHECK)
        heard = session.wait_spoken(said("верно"), heard + 1, "«верно»")

        press(buttons, NEXT)
        program.wait_label("результат проверки", "")
        dividend, divisor = program.exercise()
        heard = session.wait_spoken(said(spoken_exercise(dividend, divisor)), heard + 1,
                                    f"the new exercise {dividend} : {divisor}")

        # Flat review: the current line, then a line at a time down to the
        # last row of keys.
        heard = review(session, heard, "KP_Up")
        heard = review_until(session, heard, "KP_Page_Up", lambda line: BACKSPACE in line)
        last_row = session.spoken()[heard]
        check(last_row == f"0 {COMMA} {BACKSPACE} {EXIT}",
              f"flat review's last row reads {last_row!r}; spoken: {session.spoken()}")

        press(buttons, EXIT)
        code = program.wait_exit()
        check(code == 0, f"exit code {code}")
        print(f"heard the heading, «{first}», «ошибка» twice, each key, «верно», «{dividend} разделить на {divisor}», "
              f"and {last_row!r}")


def started_before_orca(program_path):
    session = OrcaSession()
    program = None
    try:
        program = start_program(session, program_path)
        program.wait_window()
        start = started_orca(session)
        # Orca presents the window it finds, and the program tells it the
        # exercise it missed at start.
        heading = heard_heading(session, start)
        first = spoken_exercise(*program.exercise())
        session.wait_spoken(said(first), heading + 1, f"the exercise «{first}» after the heading")
        press(buttons_of(program), CHECK)
        heard = session.wait_spoken(said("ошибка"), start + 1, "«ошибка» from a program started before Orca")
        check_said_once(session, start, heard, [form.ACCESSIBLE_WINDOW_NAME, first])
        program.end_with_escape()
        print(f"a program started before Orca: found, «{first}» heard once, then «ошибка»")
    finally:
        if program is not None:
            program.kill()
        session.close()


def clicked_at_scale(program_path):
    with window_heard(program_path, "1600x1400x24", QT_SCALE_FACTOR="2") as (session, program, _, heard):
        # What the start says, before the review keys' answers.
        heard = session.wait_spoken(said(spoken_exercise(*program.exercise())), heard + 1, "the first exercise")
        heard = review(session, heard, "KP_Up")
        heard = review_until(session, heard, "KP_Page_Up", lambda line: line == "7 8 9")
        heard = review_until(session, heard, "KP_Right", lambda line: line == "8")
        # Orca's left click on the review item, at the key's place on the
        # screen as the program gives it.
        session.key("KP_Divide")
        heard = session.wait_spoken(said("ответ"), heard + 1, "what Orca's click pressed")
        echo = session.spoken()[heard]
        check(echo in ("ответ 8", "ответ 8."), f"Orca's click on «8» at 2x entered {echo!r}")
        program.end_with_escape()
        print(f"at 2x, Orca's click on the key «8» gave {echo!r}")


def spoken_exercise_in(line):
    """The dividend and divisor of an exercise as the program says it, or None."""
    import re
    found = re.match(r"^(\d+(?: запятая \d+)?) разделить на (\d+)\.?$", line)
    return (found.group(1).replace(" запятая ", ","), int(found.group(2))) if found else None


class TReviewer:
    """The window worked as a pupil works it with Orca alone: flat review's
    keys to move over the window, and its left click (KP_Divide) to press
    the key under the review cursor."""

    # Orca's echo of the click key, before whatever the click brings.
    CLICK_ECHO = "косая черта"

    def __init__(self, session, heard):
        self.session = session
        self.heard = heard
        # The line the review cursor is on, as Orca last read it.
        self.row = ""

    def line(self):
        return self.session.spoken()[self.heard].rstrip(".")

    def move(self, key):
        time.sleep(DOUBLE_PRESS)
        self.heard = review(self.session, self.heard, key)
        return self.line()

    def to_line(self, wanted, key, presses=8):
        """Line after line until one that wanted(line) accepts; the review
        cursor is then on its first word."""
        for _ in range(presses):
            self.row = self.move(key)
            if wanted(self.row):
                return self.row
        raise AssertionError(f"no such line after {presses} presses of {key}: {self.session.spoken()[-presses:]}")

    def to_key(self, name):
        """The review cursor onto a key: up to the line of «Проверка», down
        to the key's row, along it to the key."""
        if not self.row.startswith(CHECK):
            self.to_line(lambda said: said.startswith(CHECK), "KP_Home")
        self.to_line(lambda said: name in said.split(), "KP_Page_Up")
        if self.row.split()[0] != name:
            self.to_word(name)

    def to_word(self, word, presses=6):
        """Word after word along the line until the word itself."""
        for _ in range(presses):
            if self.move("KP_Right") == word:
                return
        raise AssertionError(f"no word {word!r} on the line: {self.session.spoken()[-presses:]}")

    def click(self, what, wanted):
        """Orca's click on the review item; what Orca says first after the
        click's echo must be accepted by wanted. Returns it."""
        before = len(self.session.spoken())
        self.session.key("KP_Divide")
        echo = self.session.wait_spoken(lambda line: line.rstrip(".") == self.CLICK_ECHO, before, "the click's echo")
        self.heard = self.session.wait_spoken(lambda line: line != "", echo + 1, what)
        first = self.line()
        check(wanted(first), f"{what}: Orca said {first!r} first; spoken: {self.session.spoken()[echo + 1:]}")
        return first


def reviewed(program_path):
    """Orca's own keys only: the first exercise heard, the exercise line in
    flat review as one phrase with its comma said, «Проверка» clicked in
    review (the verdict first, a repeat too), the answer keyed in on the
    keypad's rows (each echo first), «верно», then «Далее» (the new exercise
    first)."""
    with window_heard(program_path) as (session, program, _, heading):
        heard = session.wait_spoken(lambda line: spoken_exercise_in(line) is not None, heading + 1,
                                    "the first exercise")
        dividend, divisor = spoken_exercise_in(session.spoken()[heard])
        pupil = TReviewer(session, heard)

        # Flat review from the current line down to the exercise line.
        pupil.row = pupil.move("KP_Up")
        line = f"{spoken_number(dividend)} разделить на {divisor} равно"
        if not pupil.row.startswith(spoken_number(dividend)):
            pupil.to_line(lambda said: said.startswith(spoken_number(dividend)), "KP_Page_Up")
        check(pupil.row == line, f"flat review reads the exercise line as {pupil.row!r}, not «{line}»")

        pupil.to_line(lambda said: said.startswith(CHECK), "KP_Page_Up")
        pupil.click("the click on «Проверка»", lambda said: said == "ошибка")
        pupil.click("the click on «Проверка» again", lambda said: said == "ошибка")

        answer = expected_answer(dividend, divisor)
        for typed in range(1, len(answer) + 1):
            key = COMMA if answer[typed - 1] == "," else answer[typed - 1]
            pupil.to_key(key)
            echo = "ответ " + spoken_number(answer[:typed])
            pupil.click(f"the click on «{key}»", lambda said, e=echo: said == e)
        pupil.to_line(lambda said: said.startswith(CHECK), "KP_Home")
        pupil.click("the click on «Проверка» with the right answer", lambda said: said == "верно")
        pupil.to_word(NEXT)
        following = pupil.click("the click on «Далее»", lambda said: spoken_exercise_in(said) is not None)
        program.end_with_escape()
        print(f"by flat review: «{line}», «ошибка» twice, each key, «верно», then «{following}»")


def main():
    cases = {"--started-first": started_before_orca, "--scaled": clicked_at_scale, "--review": reviewed}
    case = cases.get(sys.argv[2], listened) if len(sys.argv) > 2 else listened
    return run_test(lambda: case(sys.argv[1]))


if __name__ == "__main__":
    sys.exit(main())
