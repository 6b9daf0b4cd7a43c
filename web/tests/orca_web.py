"""The page as a blind pupil hears it in Chromium or Firefox, with the real Orca
speaking into speech-dispatcher, whose output is written down: the buttons
pressed through the screen reader's interface (AT-SPI actions, which the
page gets as clicks without a pointer), the first exercise spoken once the
page is shown with the focus, every «Проверка» spoken, the same «ошибка»
twice and «верно» after the right answer.

  orca_web.py chromium|firefox SITE_DIR   (run with Debian's /usr/bin/python3, PYTHONPATH=tests)"""

import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading

from e2e import form
from e2e.desktop_session import Failure, check, end_process, expected_answer, run_test, wait_for, walk
from e2e.orca_session import OrcaSession


def name_of(click):
    """The accessible name of the button bound to a click."""
    control = form.bound_to(click)[0]
    return control["accessibleName"] or control["caption"]


COMMA = name_of("Comma")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(site):
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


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


class TPage:
    def __init__(self, document):
        import pyatspi
        self.document = document

        def buttons():
            found = {node.name: node for node in walk(document) if node.getRole() == pyatspi.ROLE_PUSH_BUTTON}
            return found if {form.CHECK, form.NEXT, form.EXIT, COMMA, "7"} <= set(found) else None
        self.buttons = wait_for(buttons, 20, "the page's buttons")

    def press(self, name):
        action = self.buttons[name].queryAction()
        check(action.nActions > 0, f"button {name!r} has no action")
        action.doAction(0)

    def text_of(self, description):
        for node in walk(self.document):
            if node.description == description:
                text = node.queryText()
                return text.getText(0, text.characterCount).replace("\u200b", "").strip()
        raise Failure(f"no label described as {description!r}")


def said(text):
    return lambda line: text in line


def start_browser(browser, session, url, profile):
    env = session.env()
    env.pop("NO_AT_BRIDGE", None)
    if browser == "firefox":
        env["GNOME_ACCESSIBILITY"] = "1"
        with open(os.path.join(profile, "user.js"), "w") as prefs:
            # No first-run tabs beside the page: the screen reader presents
            # the selected tab only.
            for pref in ('"browser.shell.checkDefaultBrowser", false', '"browser.aboutwelcome.enabled", false',
                         '"datareporting.policy.dataSubmissionEnabled", false',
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


def listened(browser_name, site):
    session = OrcaSession()
    server = serve(site)
    profile = tempfile.mkdtemp(prefix=f"delenie-{browser_name}-")
    browser = None
    try:
        session.start_orca()
        heard = session.wait_orca()
        url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
        browser = start_browser(browser_name, session, url, profile)
        page = TPage(page_document(browser_name))
        # No window manager: the browser's window is given the focus, so
        # that the screen reader presents it.
        session.server.run("xdotool", "search", "--sync", "--onlyvisible", "--name", form.ACCESSIBLE_WINDOW_NAME, "windowfocus")
        wait_for(lambda: page.text_of(form.DIVISOR).endswith("="), 10, "the first exercise")
        dividend = page.text_of(form.DIVIDEND)
        divisor = int(page.text_of(form.DIVISOR).rstrip("= ").strip())
        # The first exercise is spoken once the page is shown and has the focus.
        first = f"{dividend.replace(',', ' запятая ')} разделить на {divisor}"
        heard = session.wait_spoken(said(first), heard + 1, f"the first exercise «{first}»")

        # A wrong verdict, then the same again: each must be spoken.
        page.press(form.CHECK)
        heard = session.wait_spoken(said("ошибка"), heard + 1, "the first «ошибка»")
        page.press(form.CHECK)
        heard = session.wait_spoken(said("ошибка"), heard + 1, "the repeated «ошибка»")

        answer = expected_answer(dividend, divisor)
        for key in answer:
            page.press(COMMA if key == "," else key)
        wait_for(lambda: page.text_of(form.ANSWER) == answer, 10, f"the answer {answer}")
        page.press(form.CHECK)
        session.wait_spoken(said("верно"), heard + 1, "«верно»")
        print(f"{browser_name}: heard «{first}», «ошибка» twice and «верно» for {dividend} : {divisor} = {answer}")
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
