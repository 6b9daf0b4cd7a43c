"""delenie.exe itself, worked with the mouse from the X side and read by a
screen reader's client: an exercise solved, «верно» in green; the next one
answered wrongly, «ошибка» in red. The colours are counted in the verdict
box of a screenshot.

  solve_e2e.py --program delenie.exe --probe delenie_probe.exe --client a11y_client.exe --work DIR"""

import sys

from .wine_session import GREEN, VERDICT_BOX, WINDOW_LEFT, WINDOW_TOP, check, expected_answer, test_main, wait_for
from e2e.form import ANSWER, CHECK, NEXT, RED, VERDICT


def verdict_colours(session, window, name):
    """The green and the red pixels in the verdict box, once the verdict the
    screen reader has read is painted in either (the paint follows the
    message that changed the text)."""
    left, top, width, height = VERDICT_BOX
    box = (WINDOW_LEFT + left, WINDOW_TOP + top, width, height)

    def painted():
        shot = window.wait_painted(name)
        counts = session.server.count_colour(shot, box, GREEN), session.server.count_colour(shot, box, RED)
        return counts if max(counts) > 50 else None
    return wait_for(painted, 20, "the verdict to be painted")


def wrong_answer(answer):
    """A different answer of the same keys: the last digit changed."""
    last = answer[-1]
    return answer[:-1] + ("1" if last != "1" else "2")


def solve(session, options):
    window = session.start(options.program, options.client)
    dividend, divisor = window.exercise()
    answer = expected_answer(dividend, divisor)
    window.type_answer(answer)
    window.click(CHECK)
    window.wait_text(VERDICT, "верно")
    green, red = verdict_colours(session, window, "right.png")
    check(green > 50 and red == 0, f"«верно» in {green} green and {red} red pixels")

    solved = f"{dividend} : {divisor} = {answer}"
    window.click(NEXT)
    window.wait_text(ANSWER, "")
    window.wait_text(VERDICT, "")
    dividend, divisor = window.exercise()
    wrong = wrong_answer(expected_answer(dividend, divisor))
    window.type_answer(wrong)
    window.click(CHECK)
    window.wait_text(VERDICT, "ошибка")
    green, red = verdict_colours(session, window, "wrong.png")
    check(red > 50 and green == 0, f"«ошибка» in {red} red and {green} green pixels")

    window.end_with_escape()
    print(f"{solved}: верно; {dividend} : {divisor} = {wrong}: ошибка")


if __name__ == "__main__":
    sys.exit(test_main(solve))
