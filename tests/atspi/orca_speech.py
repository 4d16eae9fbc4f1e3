"""What a pupil hears: the screen reader Orca follows the Qt window through
the accessibility bus, its speech written to a log instead of a sound
device. The window gets the X focus, Tab goes once round every control
that takes the focus, then Space on "Sumuj" and a mouse click on a
divisibility button run commands, and an error opens the error box. Each time, the words Orca speaks are
compared with what the expectations table says the control is, and after a
command with the answer.

Usage: orca_speech.py PROGRAM (in the session tests/atspi/session.sh makes)."""

import os
import sys
import tempfile

from atspi_common import Failures, application_of, controls, start_program, stop, xdotool
from orca_reader import Speech, start_orca

failures = Failures("Orca")

# Orca's Polish words for the roles and states that follow a name.
SPOKEN_ROLE = {"button": "przycisk", "text": "napis", "group": "panel"}
READ_ONLY = "odczyt"
NOTIFICATION = "powiadomienie"
ALERT = "alarm"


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


def main():
    program = sys.argv[1]
    rows = controls()
    by_name = {r["control"]: r for r in rows}
    work = tempfile.mkdtemp(prefix="orca-")
    speech = Speech(os.path.join(work, "speech.log"), failures)
    process = start_program(program)
    orca = None
    try:
        app = application_of(process)
        form = next(w for w in app if w.name == "Form1")
        window = xdotool("search", "--pid", str(process.pid), "--name", "^Form1$").split()[0]
        orca = start_orca(work, speech)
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
        speech.print_all()
    finally:
        stop(orca)
        stop(process)
    return failures.finish()


if __name__ == "__main__":
    sys.exit(main())
