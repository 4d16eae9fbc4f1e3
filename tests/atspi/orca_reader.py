"""The screen reader Orca as the speech checks run it: started on the
accessibility bus of the session, its utterances written to a log that a
check reads as they arrive."""

import os
import subprocess

from gi.repository import Gio

from atspi_common import a11y_bus, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))


class Speech:
    """The utterances in Orca's speech log, read as they arrive."""

    def __init__(self, path, failures):
        self.path = path
        self.failures = failures
        self.lines = []
        self.seen = 0

    def read(self):
        if os.path.exists(self.path):
            with open(self.path, encoding="utf-8") as f:
                self.lines = [line.rstrip("\n") for line in f]
        return self.lines

    def utterances(self):
        out = []
        for line in self.read()[self.seen:]:
            prefix = "SPEECH OUTPUT: '"
            if line.startswith(prefix):
                out.append(line[len(prefix):].rsplit("'", 1)[0])
        return out

    def print_all(self):
        print("Orca said:")
        for line in self.read():
            if line.startswith("SPEECH OUTPUT"):
                print("  " + line)

    def expect(self, words, what, absent=()):
        """Waits until the utterances since the last expectation hold each
        of `words` in order (others between, such as the name of a key, are
        allowed, but none of `absent`), then moves past them."""
        def heard():
            got = self.utterances()
            i = 0
            for n, u in enumerate(got):
                if i < len(words) and same(u, words[i]):
                    i += 1
                    if i == len(words):
                        return n + 1
            return 0
        try:
            count = wait_until(heard, f"Orca to say {words} ({what})")
        except TimeoutError:
            self.failures.check(False, f"{what}: expected {words}, heard {self.utterances()}")
            self.seen = len(self.read())
            return
        passed = self.utterances()[:count]
        stray = [u for u in passed if any(same(u, a) for a in absent)]
        self.failures.check(not stray, f"{what}: also heard {stray} among {passed}")
        # Move past the matched utterances.
        taken, n = 0, self.seen
        for line in self.lines[self.seen:]:
            n += 1
            if line.startswith("SPEECH OUTPUT: '"):
                taken += 1
                if taken == count:
                    break
        self.seen = n


def same(utterance, words):
    # Orca ends a sentence with a full stop unless it ends in a bracket.
    return utterance.strip().rstrip(".") == words.strip().rstrip(".")


def orca_listening(bus):
    """Orca has registered for the window events it follows."""
    reply = bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                          "org.a11y.atspi.Registry", "GetRegisteredEvents", None, None,
                          Gio.DBusCallFlags.NONE, -1)
    return any(event.lower().startswith("window:activate") for _, event in reply.unpack()[0])


def start_orca(work, speech, speaking=False):
    """Orca in Polish with its settings and logs in `work`, writing what it
    says to `speech`'s log, returned once it listens to the bus or has
    ended. Its speech stays off unless `speaking`: on, it also says its own
    messages (the live regions of web pages among them), with no speech
    server, so that nothing is heard and nothing is left running."""
    # Orca declines to start beside another Orca of the same user.
    others = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                            capture_output=True, text=True).stdout.split()
    if others:
        raise SystemExit(f"another Orca of this user is running (pid {', '.join(others)}), "
                         "and Orca starts only once per user: end it first")
    env = dict(os.environ, PYTHONPATH=os.path.join(HERE, "speech_log"),
               KALKULATOR_SPEECH_LOG=speech.path, LANGUAGE="pl",
               SPEECHD_CMD=os.path.join(work, "no-speech-server"))
    off = ["-d", "braille", "-d", "main-window", "-d", "splash-window"]
    if not speaking:
        off += ["-d", "speech"]
    orca = subprocess.Popen(
        ["orca", "-u", os.path.join(work, "prefs"), *off, f"--debug-file={work}/orca-debug.log"],
        env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    bus = a11y_bus()
    wait_until(lambda: orca.poll() is not None or orca_listening(bus), "Orca to listen", 120)
    return orca
