"""What the accessibility checks share: the expectations read from
tests/data, the program started with the accessibility bridge on, waiting
for a condition while the bus's events are delivered, and failures
collected so that one run reports every difference."""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402
import pyatspi  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATA = os.path.join(ROOT, "tests", "data")
WAIT_SECONDS = float(os.environ.get("KALKULATOR_WAIT_SECONDS", "30"))


class Failures:
    def __init__(self, title):
        self.title = title
        self.messages = []
        self.checks = 0

    def check(self, condition, message):
        self.checks += 1
        if not condition:
            self.messages.append(message)
            print(f"{self.title}: FAIL: {message}", flush=True)
        return condition

    def equal(self, actual, expected, what):
        return self.check(actual == expected, f"{what}: {actual!r}, expected {expected!r}")

    def finish(self):
        if self.messages:
            print(f"{self.title}: {len(self.messages)} of {self.checks} checks failed")
            return 1
        print(f"{self.title}: all {self.checks} checks passed")
        return 0


def tsv_rows(name):
    """The rows of a table under tests/data without its comments; the first
    row is the header."""
    with open(os.path.join(DATA, name), encoding="utf-8") as f:
        return [line.rstrip("\n").split("\t") for line in f if line.strip() and not line.startswith("#")]


def controls():
    """Form1's controls in creation order: name, class, parent, role, name,
    description (None for none) and tab, from the two tables."""
    layout = tsv_rows("form1_controls.tsv")
    head = layout[0]
    placed = {r[0]: dict(zip(head, r)) for r in layout[1:]}
    spoken = tsv_rows("form1_accessible.tsv")
    out = []
    for control, role, name, description in spoken[1:]:
        row = placed[control]
        out.append({
            "control": control,
            "class": row["class"],
            "parent": row["parent"],
            "tab": None if row["tab"] == "-" else int(row["tab"]),
            "role": role,
            "name": name,
            "description": None if description == "-" else description,
        })
    if [c["control"] for c in out] != [r[0] for r in layout[1:]]:
        raise SystemExit("form1_accessible.tsv and form1_controls.tsv list different controls")
    return out


def pump():
    """Delivers what arrived from the bus; false when nothing did."""
    return GLib.MainContext.default().iteration(False)


def wait_until(condition, what, seconds=WAIT_SECONDS):
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out after {seconds:.0f} s waiting for {what}")
        if not pump():
            time.sleep(0.005)


def start_program(program):
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    return subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL)


def stop(process, seconds=20):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def application_of(process):
    """The program's application object on the bus, once its window Form1
    is there."""
    def found():
        for app in pyatspi.Registry.getDesktop(0):
            try:
                if app and app.get_process_id() == process.pid and app.childCount > 0:
                    for window in app:
                        if window.name == "Form1":
                            return app
            except GLib.Error:
                continue
        return None
    return wait_until(found, "the program's window Form1 on the accessibility bus")


def states(node):
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def relations(node):
    out = []
    for r in node.getRelationSet():
        kind = r.getRelationType().value_nick
        for i in range(r.getNTargets()):
            out.append((kind, r.getTarget(i)))
    return out


def flush_stdout():
    sys.stdout.flush()


def xdotool(*args):
    """Types, clicks and finds windows on the X server, as a user would."""
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout


def a11y_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                              GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1)
    flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
    return Gio.DBusConnection.new_for_address_sync(reply.unpack()[0], flags, None)
