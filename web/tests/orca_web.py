"""The page as a blind pupil hears it in Chromium or Firefox, with the real Orca
speaking into speech-dispatcher, whose output is written down, and driven
only by Orca's own keys: browse mode's next-button key and Enter or Space on
the key it is on. The pupil comes to the page by a link (so it is a tab the
page cannot close), hears the first exercise before the read-out reaches
the keys, each verdict first (a repeat too), the answer so far first after
each key, the line re-read as one phrase with its comma said, the new
exercise after «Далее», that the work has ended after «Выход», and the new
exercise after «Начать снова». The line is re-read after a key, «Проверка»
and «Далее»: it is also checked on the braille display as it is drawn,
«61,08 : 4 = 15,27», from Orca's own log of each braille line.

  orca_web.py chromium|firefox SITE_DIR   (run with Debian's /usr/bin/python3, PYTHONPATH=tests)"""

import functools
import http.server
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading

from e2e import form
from e2e.desktop_session import Failure, check, end_process, expected_answer, run_test, wait_for, walk
from e2e.orca_session import OrcaSession, spoken_exercise, spoken_number


COMMA = form.name_of("Comma")


# A school's page that links to the drill: the whole window is the link.
START_PAGE = ('<!DOCTYPE html><html lang="ru"><title>Школа</title>'
              '<a href="index.html" style="display:block;position:fixed;inset:0">Деление</a></html>').encode()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        # What the browser asked for, to tell a click that never came from a
        # page that did not load.
        self.server.asked.append(self.path)
        if self.path != "/start.html":
            return super().do_GET()
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(START_PAGE)))
        self.end_headers()
        self.wfile.write(START_PAGE)


def serve(site):
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.asked = []
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def follow_link(session, server):
    """Clicks the school's page, as the pupil does, until the browser asks for
    the drill. A freshly started Firefox now and then lets its first click
    go by (seen in four runs of seven when the click waited for the page to
    be loaded in the accessibility tree): the browser never asks for the
    drill, and the pupil clicks again; a page it never follows fails."""
    for _ in range(3):
        session.server.run("xdotool", "mousemove", "250", "350", "click", "1")
        try:
            return wait_for(lambda: "/index.html" in server.asked, 10, "the browser to ask for the page")
        except Failure:
            pass
    raise Failure(f"three clicks on the school's page, and the browser asked only for {sorted(set(server.asked))}")


def page_document(browser):
    import pyatspi

    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None or browser[:5] not in (app.name or "").lower():
                continue
            for node in walk(app):
                if node.getRole() == pyatspi.ROLE_DOCUMENT_WEB and node.name == form.ACCESSIBLE_WINDOW_NAME:
                    return node
        return None
    return wait_for(find, 40, f"the page in {browser}'s accessibility tree")


def said(text):
    return lambda line: text in line


def start_browser(browser, session, url, profile):
    env = session.env()
    env.pop("NO_AT_BRIDGE", None)
    if browser == "firefox":
        env["GNOME_ACCESSIBILITY"] = "1"
        with open(os.path.join(profile, "user.js"), "w") as prefs:
            # No first-run tabs beside the page: the screen reader presents
            # the selected tab only, and a tab that opens before the pupil's
            # click takes it (the data-reporting notice, a few seconds in).
            for pref in ('"browser.shell.checkDefaultBrowser", false', '"browser.aboutwelcome.enabled", false',
                         '"datareporting.policy.dataSubmissionEnabled", false',
                         '"datareporting.policy.dataSubmissionPolicyBypassNotification", true',
                         '"browser.newtabpage.enabled", false', '"browser.startup.homepage", "about:blank"',
                         '"toolkit.telemetry.reportingpolicy.firstRun", false',
                         '"browser.startup.homepage_override.mstone", "ignore"', '"startup.homepage_welcome_url", ""',
                         '"startup.homepage_welcome_url.additional", ""', '"browser.startup.page", 0',
                         '"trailhead.firstrun.didSeeAboutWelcome", true'):
                prefs.write(f"user_pref({pref});\n")
        args = ["/usr/bin/firefox-esr", "--new-instance", "--no-remote", "--profile", profile, "--width", "500",
                "--height", "700", url]
    else:
        args = ["/usr/bin/chromium", f"--user-data-dir={profile}", "--no-first-run", "--no-default-browser-check",
                "--force-renderer-accessibility", "--disable-gpu", "--disable-features=Translate", "--window-position=0,0", "--window-size=500,700",
                f"--app={url}"]
        if os.getuid() == 0:
            args.insert(1, "--no-sandbox")
    return subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


EXERCISE = re.compile(r"^(\d+(?: запятая \d+)?) разделить на (\d+)(?: равно)?\.?$")


def exercise_in(line):
    """The dividend and the divisor of a spoken exercise, or None."""
    found = EXERCISE.match(line)
    return (found.group(1).replace(" запятая ", ","), int(found.group(2))) if found else None


def button_said(name):
    """What Orca says when browse mode's next-button key lands on a button."""
    return lambda line: line.rstrip(".") == f"{name} нажимаемая кнопка"


class TPupil:
    """Orca's keys pressed one at a time, each waited on by what Orca says."""

    # The read-out of the page that Orca may begin on load can still be
    # finishing when the first keys are pressed: it is not what the page
    # answers.
    SKIPPED = {"нажимаемая кнопка", "строка состояния", "заголовок уровень 1"} | {
        form.spoken_name(control) for control in form.CONTROLS
        if control["kind"] in ("SpeedButton", "Label") and control["shows"] == "None"}

    def __init__(self, session, heard):
        self.session = session
        self.heard = heard

    def key(self, key, echo):
        """Presses a key and waits for Orca's echo of it: what comes after
        the echo answers the key, whatever was still being said before."""
        before = len(self.session.spoken())
        self.session.key(key)
        self.heard = self.session.wait_spoken(lambda line: line.rstrip(".") == echo, before, f"Orca's echo of {key}")

    def brailled_since(self, after, beginnings, what):
        """The first braille line past the first `after` that begins with
        one of the beginnings: a line Orca shows again when a flashed
        message ends may come between a key and what the key brings."""
        session = self.session
        return session.brailled()[session.wait_brailled(lambda cells: cells.startswith(beginnings), after, what)]

    def go_to(self, name, presses=20):
        """Browse mode's next-button key until Orca is on that button.
        Returns the braille line Orca showed for it, which begins with its
        name or with its caption."""
        caption = next(c["caption"] for c in form.CONTROLS
                       if c["kind"] == "SpeedButton" and form.spoken_name(c) == name)
        for _ in range(presses):
            brailled = len(self.session.brailled())
            self.key("b", "b")
            self.heard = self.session.wait_spoken(lambda line: line.rstrip(".").endswith(" нажимаемая кнопка"),
                                                  self.heard + 1, f"a button after «b» on the way to {name!r}")
            if button_said(name)(self.session.spoken()[self.heard]):
                return self.brailled_since(brailled, (f"{name} ", f"{caption} "), f"braille on {name!r}")
        raise Failure(f"no button {name!r} after {presses} presses: {self.session.spoken()[-presses:]}")

    ECHOES = {"Return": "return", "space": "пробел", "Tab": "табуляция", "ctrl+Home": "левый control"}

    def press(self, key, what, wanted):
        """Presses a key; what Orca says first to it after the key's own
        echo must be accepted by wanted. Returns it."""
        self.key(key, self.ECHOES[key])
        echo = self.heard
        self.heard = self.session.wait_spoken(lambda line: line.rstrip(".") not in self.SKIPPED and line != "",
                                              echo + 1, what)
        first = self.session.spoken()[self.heard]
        check(wanted(first), f"{what}: Orca said {first!r} first; spoken: {self.session.spoken()[echo + 1:]}")
        return first

    def reread_line(self, dividend, divisor, answer, when):
        """The exercise line re-read from the top of the page, line by line:
        spoken as one phrase with the comma said, brailled as it is drawn.
        Returns the phrase."""
        line = f"{spoken_exercise(dividend, divisor)} равно {spoken_number(answer)}".rstrip()
        drawn = f"{dividend} : {divisor} = {answer}".rstrip()
        session = self.session
        # The title, which only the move to the top says here, proves the
        # key arrived. Orca's echo of the Control key is not waited for: on
        # a busy machine it was missing in 2 of 10 runs in Firefox, the
        # title spoken all the same.
        top = len(session.spoken())
        session.key("ctrl+Home")
        title = form.BY_NAME["Label1"]["caption"]
        self.heard = session.wait_spoken(lambda said: said.startswith(title), top, f"the title at the top {when}")
        for _ in range(3):
            before, brailled = len(session.spoken()), len(session.brailled())
            session.key("Down")
            self.heard = session.wait_spoken(lambda said: said != "", before, f"the next line in browse mode {when}")
            if session.spoken()[self.heard].startswith(spoken_number(dividend)):
                break
        reread = session.spoken()[self.heard]
        check(reread.rstrip(".") == line,
              f"the line re-read {when} as {reread!r}, not «{line}»; spoken: {session.spoken()[top:]}")
        # In words or as drawn, and nothing else (a first exercise's line
        # kept, say) once it begins so.
        shown = self.brailled_since(brailled, (spoken_number(dividend), dividend), f"braille {when}")
        check(shown == drawn, f"the line re-read {when} brailled as {shown!r}, not «{drawn}»; "
                              f"brailled: {session.brailled()[brailled:]}")
        return line


def begins_with(words):
    """What Orca says to the key, after its echo, begins with the words:
    «ошибка», not «уведомление ошибка» or «результат проверки ошибка»."""
    return lambda line: line.startswith(words)


def is_exercise(line):
    return exercise_in(line) is not None


def listened(browser_name, site):
    session = OrcaSession()
    server = serve(site)
    profile = tempfile.mkdtemp(prefix=f"delenie-{browser_name}-")
    browser = None
    try:
        session.start_orca()
        heard = session.wait_orca()
        base = f"http://127.0.0.1:{server.server_address[1]}"
        browser = start_browser(browser_name, session, f"{base}/start.html", profile)
        session.server.run("xdotool", "search", "--sync", "--onlyvisible", "--name", "Школа", "windowfocus")
        # The pupil follows the link, as a click.
        follow_link(session, server)
        page_document(browser_name)
        # No window manager: the browser's window is given the focus, so
        # that the screen reader presents it.
        session.server.run("xdotool", "search", "--sync", "--onlyvisible", "--name", form.ACCESSIBLE_WINDOW_NAME,
                           "windowfocus")
        loaded = heard
        heard = session.wait_spoken(lambda line: exercise_in(line) is not None, loaded + 1, "the first exercise")
        dividend, divisor = exercise_in(session.spoken()[heard])
        # Before the page's read-out has come to its buttons.
        read_before = session.spoken()[loaded + 1:heard]
        check(not any("кнопка" in line for line in read_before),
              f"the first exercise came after buttons were read: {read_before}")
        # The page's own announcement of it too (the read-out may have read
        # the line first).
        announced = spoken_exercise(dividend, divisor)
        heard = session.wait_spoken(lambda line: line.rstrip(".") == announced, loaded + 1,
                                    "the page's announcement of the first exercise")
        # Where Orca reads the page out on load, it moves its place along the
        # page as it reads, and a key does not always stop it here, where
        # speech takes no time: the keys wait for its end, the last key
        # («Выход», read apart from its role) and what the page said last.
        title = form.BY_NAME["Label1"]["caption"]
        if title in session.spoken()[loaded + 1:]:
            last = session.wait_spoken(lambda line: line.rstrip(".") == form.EXIT, loaded + 1, "the read-out's end")
            heard = session.wait_spoken(lambda line: line.rstrip(".") == announced, last + 1,
                                        "the read-out of what the page said last")

        pupil = TPupil(session, heard)
        pupil.go_to(form.CHECK)
        pupil.press("Return", "Enter on «Проверка»", begins_with("ошибка"))
        pupil.press("Return", "Enter on «Проверка» again", begins_with("ошибка"))

        answer = expected_answer(dividend, divisor)
        for typed in range(1, len(answer) + 1):
            key = answer[typed - 1]
            shown = pupil.go_to(COMMA if key == "," else key)
            # Said in words, brailled as the sign on the key.
            check(shown.split(" ")[0] == key, f"the key {key!r} brailled as {shown!r}")
            # Space for the last key, Enter for the others.
            pupil.press("space" if typed == len(answer) else "Return", f"the key {key!r}",
                        lambda line, echo="ответ " + spoken_number(answer[:typed]): line.rstrip(".") == echo)

        line = pupil.reread_line(dividend, divisor, answer, "after the last key")

        pupil.go_to(form.CHECK)
        pupil.press("Return", "Enter on «Проверка» with the right answer", begins_with("верно"))
        pupil.reread_line(dividend, divisor, answer, "after «Проверка»")
        pupil.go_to(form.NEXT)
        following = pupil.press("Return", "Enter on «Далее»", is_exercise)
        pupil.reread_line(*exercise_in(following), "", "after «Далее»")
        pupil.go_to(form.EXIT)
        pupil.press("Return", "Enter on «Выход»", begins_with("Работа закончена"))
        pupil.heard = session.wait_spoken(said("Эту вкладку можно закрыть"), pupil.heard, "the ended state, whole")
        # Tab comes to «Начать снова» (the landmark it enters may be said first).
        pupil.key("Tab", "табуляция")
        pupil.heard = session.wait_spoken(button_said("Начать снова"), pupil.heard + 1, "Tab to «Начать снова»")
        again = pupil.press("Return", "Enter on «Начать снова»", is_exercise)
        print(f"{browser_name}: by Orca's keys, «{dividend} : {divisor}» heard at once, «ошибка» twice, each key, "
              f"the line «{line}» (brailled as drawn), «верно», «{following}», the ended state and «{again}»")
    finally:
        if browser is not None:
            end_process(browser)
        server.shutdown()
        session.close()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    return run_test(lambda: listened(sys.argv[1], sys.argv[2]))


if __name__ == "__main__":
    sys.exit(main())
