"""What a pupil hears: the screen reader Orca follows the Qt window through
the accessibility bus, its speech written to a log instead of a sound
device. The window gets the X focus, Tab goes once round every control
that takes the focus, then Space on "Sumuj" and a mouse click on a
divisibility button run commands, and an error opens the error box. Each time, the words Orca speaks are
compared with what the expectations table says the control is, and after a
command with the answer.

Usage: orca_speech.py PROGRAM (in the session tests/atspi/session.sh makes)."""

import os
import subprocess
import sys
import tempfile

from gi.repository import Gio, GLib

from atspi_common import Failures, application_of, controls, start_program, stop, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
failures = Failures("Orca")

# Orca's Polish words for the roles and states that follow a name.
SPOKEN_ROLE = {"button": "przycisk", "text": "napis", "group": "panel"}
READ_ONLY = "odczyt"
NOTIFICATION = "powiadomienie"
ALERT = "alarm"


class Speech:
    """The utterances in Orca's speech log, read as they arrive."""

    def __init__(self, path):
        self.path = path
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

    def expect(self, words, what):
        """Waits until the utterances since the last expectation hold each
        of `words` in order (others between, such as the name of a key, are
        allowed), then moves past them."""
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
            failures.check(False, f"{what}: expected {words}, heard {self.utterances()}")
            self.seen = len(self.read())
            return
        failures.check(True, "")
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


def focus_chain(rows):
    """The controls Tab visits, in order: siblings by their tab numbers,
    containers entered in place; buttons and fields take the focus."""
    chain = []

    def walk(parent):
        children = sorted((r for r in rows if r["parent"] == parent and r["tab"] is not None),
                          key=lambda r: r["tab"])
        for r in children:
            if r["class"] in ("QPushButton", "QLineEdit"):
                chain.append(r)
            walk(r["control"])
    walk("Form1")
    return chain


def words_for(row, entered):
    """What Orca says when the focus reaches this control: each group it
    enters, then the name with the role, then the description."""
    words = [f"{g['name']} {SPOKEN_ROLE['group']}" for g in entered]
    role = SPOKEN_ROLE[row["role"]]
    if row["control"] == "Wynik":
        role = f"{READ_ONLY} {role}"
    words.append(f"{row['name']} {role}")
    if row["description"]:
        words.append(row["description"])
    return words


def ancestors(row, by_name):
    out = []
    while row["parent"] != "Form1":
        row = by_name[row["parent"]]
        out.insert(0, row)
    return out


def orca_listening(bus):
    """Orca has registered for the window events it follows."""
    reply = bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                          "org.a11y.atspi.Registry", "GetRegisteredEvents", None, None,
                          Gio.DBusCallFlags.NONE, -1)
    return any(event.lower().startswith("window:activate") for _, event in reply.unpack()[0])


def a11y_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                              GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1)
    flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
    return Gio.DBusConnection.new_for_address_sync(reply.unpack()[0], flags, None)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout


def main():
    program = sys.argv[1]
    rows = controls()
    by_name = {r["control"]: r for r in rows}
    work = tempfile.mkdtemp(prefix="orca-")
    speech = Speech(os.path.join(work, "speech.log"))
    process = start_program(program)
    orca = None
    try:
        app = application_of(process)
        form = next(w for w in app if w.name == "Form1")
        window = xdotool("search", "--pid", str(process.pid), "--name", "^Form1$").split()[0]
        env = dict(os.environ, PYTHONPATH=os.path.join(HERE, "speech_log"),
                   KALKULATOR_SPEECH_LOG=speech.path, LANGUAGE="pl")
        orca = subprocess.Popen(
            ["orca", "-u", os.path.join(work, "prefs"), "-d", "speech", "-d", "braille",
             "-d", "main-window", "-d", "splash-window", f"--debug-file={work}/orca-debug.log"],
            env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        bus = a11y_bus()
        wait_until(lambda: orca.poll() is not None or orca_listening(bus), "Orca to listen", 120)
        if not failures.check(orca.poll() is None, "Orca ended at start"):
            return failures.finish()

        # Orca follows the window that has the X focus.
        xdotool("windowfocus", "--sync", window)
        chain = focus_chain(rows)
        speech.expect(["Form1 ramka"] + words_for(chain[0], []), "the window gets the focus")
        previous = chain[0]
        for row in chain[1:] + chain[:1]:
            xdotool("key", "Tab")
            before = {a["control"] for a in ancestors(previous, by_name)}
            entered = [a for a in ancestors(row, by_name) if a["control"] not in before]
            speech.expect(words_for(row, entered), f"Tab to {row['control']}")
            previous = row

        # Space on Sumuj with 2 and 3; a click on the divisibility button 2.
        fields = {n.name: n for n in form if n.getRoleName() == "text"}
        fields[by_name["Skladnik1"]["name"]].queryEditableText().setTextContents("2")
        fields[by_name["Skladnik2"]["name"]].queryEditableText().setTextContents("3")
        xdotool("key", "space")
        speech.expect([f"{NOTIFICATION} Wynik", "5"], "Space on Sumuj")
        group = by_name["GroupBox2"]
        x, y = 184 + 8 + 11, 144 + 16 + 11  # the middle of SpeedButton1 in the designed layout
        xdotool("mousemove", "--window", window, str(x), str(y), "click", "1")
        speech.expect([f"{NOTIFICATION} Wynik", "Tak"], f"a click on {group['name']} 2")
        # An error: the box speaks its message, and closing it brings the
        # reader back to the button that had the focus.
        fields[by_name["Skladnik1"]["name"]].queryEditableText().setTextContents("2,5")
        potega = next(n for n in form if n.name == by_name["Button15"]["name"])
        action = potega.queryAction()
        action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))
        title = os.path.basename(program)  # the application title
        speech.expect([f"{ALERT} {title}", "'2,5' is not a valid integer value."], "the error box")
        xdotool("key", "Return")
        speech.expect(["Form1 ramka"] + words_for(chain[0], []), "the box closed")
        print("Orca said:")
        for line in speech.read():
            if line.startswith("SPEECH OUTPUT"):
                print("  " + line)
    finally:
        stop(orca)
        stop(process)
    return failures.finish()


if __name__ == "__main__":
    sys.exit(main())
