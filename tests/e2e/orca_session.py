"""A desktop session with the real screen reader: an X server, a session bus
and the AT-SPI bus of its own, speech-dispatcher writing every utterance to
a file instead of a sound card, and Orca in Russian. Everything lives in one
temporary folder (runtime folder, home, configuration), so that sessions
running at the same time do not meet. Run with Debian's /usr/bin/python3."""

import os
import re
import shutil
import signal
import subprocess
import tempfile

from .desktop_session import Failure, Xvfb, end_process, wait_for

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

# Each utterance the generic module is handed, one line each, as the
# voice would say it. No delimiters: a whole message stays one line.
CAPTURE_MODULE = """\
GenericExecuteSynth "printf '%s\\\\n' \\'$DATA\\' >> {log}"
GenericDelimiters ""
GenericStripPunctChars ""
AddVoice "ru" "MALE1" "ru"
AddVoice "en" "MALE1" "en"
DefaultVoice "ru"
GenericLanguage "ru" "ru" "utf-8"
GenericLanguage "en" "en" "utf-8"
"""

SPEECHD_CONF = """\
AddModule "capture" "sd_generic" "capture.conf"
DefaultModule capture
LanguageDefaultModule "ru" "capture"
DefaultLanguage "ru"
SymbolsPreproc "char"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
Timeout 0
AudioOutputMethod "alsa"
AudioALSADevice "null"
"""


def spoken_number(text):
    """A number as the program says it, its comma as a word."""
    return text.replace(",", " запятая ").strip()


def spoken_exercise(dividend, divisor):
    return f"{spoken_number(dividend)} разделить на {divisor}"


class OrcaSession:
    """The X server, the buses and speech capture; Orca started by start_orca."""

    def __init__(self, size="1024x768x24"):
        self.folder = tempfile.mkdtemp(prefix="delenie-orca-")
        self.runtime = os.path.join(self.folder, "run")
        self.home = os.path.join(self.folder, "home")
        self.config = os.path.join(self.home, ".config")
        os.makedirs(self.runtime, mode=0o700)
        os.makedirs(os.path.join(self.config, "speech-dispatcher", "modules"))
        self.speech_log = os.path.join(self.folder, "spoken.txt")
        open(self.speech_log, "w").close()
        self.braille_log = os.path.join(self.folder, "braille.txt")
        open(self.braille_log, "w").close()
        with open(os.path.join(self.config, "speech-dispatcher", "speechd.conf"), "w") as conf:
            conf.write(SPEECHD_CONF)
        with open(os.path.join(self.config, "speech-dispatcher", "modules", "capture.conf"), "w") as conf:
            conf.write(CAPTURE_MODULE.format(log=self.speech_log))
        self.processes = []
        self.orca = None
        self.server = Xvfb(size)
        self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                    stdout=subprocess.PIPE, text=True, env=self._base_env())
        self.processes.append(self.bus)
        self.bus_address = self.bus.stdout.readline().strip()
        if not self.bus_address:
            raise Failure("dbus-daemon did not start")
        launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=self.env(),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(launcher)
        wait_for(lambda: self._a11y_bus_up(), 20, "the AT-SPI bus")
        # This process reads the program through the session's AT-SPI bus
        # too: pyatspi finds it by these when first used.
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        os.environ.update(DISPLAY=self.server.display, DBUS_SESSION_BUS_ADDRESS=self.bus_address)

    def _base_env(self):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("DBUS_", "AT_SPI", "QT_", "XDG_", "SPEECHD", "GTK_", "WAYLAND"))}
        env.update(HOME=self.home, XDG_RUNTIME_DIR=self.runtime, XDG_CONFIG_HOME=self.config,
                   XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                   XDG_CACHE_HOME=os.path.join(self.home, ".cache"), GSETTINGS_BACKEND="memory",
                   NO_AT_BRIDGE="1")
        return env

    def env(self, **extra):
        env = self._base_env()
        env.update(DISPLAY=self.server.display, DBUS_SESSION_BUS_ADDRESS=getattr(self, "bus_address", ""))
        env.update(extra)
        return env

    def _a11y_bus_up(self):
        # Asked without starting it: the bus would start a second launcher.
        result = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                 "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
                                env=self.env(), capture_output=True, text=True)
        return "boolean true" in result.stdout

    def start_orca(self):
        launcher = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_launch.py")
        # DELENIE_ORCA_DEBUG names a file for Orca's debugging output.
        debug = [os.environ["DELENIE_ORCA_DEBUG"]] if os.environ.get("DELENIE_ORCA_DEBUG") else []
        self.orca = subprocess.Popen(["/usr/bin/python3", launcher, self.braille_log, *debug],
                                     env=self.env(LANG="ru_RU.UTF-8", LANGUAGE="ru", LC_ALL="ru_RU.UTF-8"),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(self.orca)

    def spoken(self):
        """Everything said so far, one utterance a line, without the
        speech markup."""
        import re
        with open(self.speech_log, encoding="utf-8", errors="replace") as log:
            return [re.sub(r"<[^>]*>", "", line).strip() for line in log.read().splitlines()]

    def wait_spoken(self, wanted, after, what, seconds=20):
        """Waits for an utterance past the first `after` that wanted(line)
        accepts; returns its index."""
        def said():
            lines = self.spoken()
            for index in range(after, len(lines)):
                if wanted(lines[index]):
                    return index + 1
            return None
        try:
            return wait_for(said, seconds, what) - 1
        except Failure:
            raise Failure(f"timed out waiting for {what}; spoken: {self.spoken()[after:]}") from None

    # How Orca's braille log writes each line it shows on the display.
    BRAILLE_LINE = re.compile(r"^BRAILLE LINE:  '(.*)'$")

    def brailled(self):
        """Every line shown on the braille display so far, in order."""
        with open(self.braille_log, encoding="utf-8", errors="replace") as log:
            return [found.group(1) for found in map(self.BRAILLE_LINE.match, log.read().splitlines()) if found]

    def wait_brailled(self, wanted, after, what, seconds=20):
        """Waits for a braille line past the first `after` that wanted(line)
        accepts; returns its index."""
        def shown():
            lines = self.brailled()
            return next((index + 1 for index in range(after, len(lines)) if wanted(lines[index])), None)
        try:
            return wait_for(shown, seconds, what) - 1
        except Failure:
            raise Failure(f"timed out waiting for {what}; brailled: {self.brailled()[after:]}") from None

    def wait_orca(self):
        """Waits for Orca to say that it runs."""
        return self.wait_spoken(lambda line: "Чтение с экрана включено" in line, 0, "Orca to start", seconds=40)

    def key(self, name):
        self.server.run("xdotool", "key", name)

    def close(self):
        pid_file = os.path.join(self.runtime, "speech-dispatcher", "pid", "speech-dispatcher.pid")
        for process in reversed(self.processes):
            end_process(process)
        # Orca starts speech-dispatcher itself, detached: it is ended by the
        # number it wrote down.
        try:
            with open(pid_file) as pid:
                os.kill(int(pid.read().strip()), signal.SIGTERM)
        except (OSError, ValueError):
            pass
        self.server.close()
        shutil.rmtree(self.folder, ignore_errors=True)
