"""The Qt window read and driven from outside through the accessibility bus,
as a screen reader or a switch-access tool drives it:

- the tree: the window a frame, each control in its place with
  the role, name and description of the expectations table, its states and
  its relations, and the result announcer after them;
- Press on every button with the operands of the golden command tables
  gives the core's answer in Wynik, each with a text change of Wynik and an
  announcement carrying the answer; an escaping error opens the error box
  instead, with Wynik untouched;
- Wynik refuses every edit: it offers no editable text, and the bus's
  edit calls sent to it anyway change nothing;
- while the error box is open, Form1 and each control are unavailable,
  no button offers or runs an action, and no field takes a text.

Usage: tree_and_actions.py PROGRAM (in a session with the accessibility
bus; the decimal separator comes from the locale the program runs in)."""

import locale
import sys

from gi.repository import Gio, GLib
import pyatspi

from atspi_common import (Failures, a11y_bus, application_of, controls, pump, relations,
                          start_program, states, stop, tsv_rows, wait_until)

ROLE = {"label": "label", "button": "push button", "text": "text", "group": "panel"}
PRESS = "Press"

failures = Failures("accessibility bus")
heard = []  # (kind, source name, source role, data) of each event since the last clear


def on_event(event):
    try:
        source = event.source
        heard.append((event.type, source.name, source.getRoleName(),
                      event.any_data if isinstance(event.any_data, str) else None,
                      event.detail1))
    except GLib.Error:
        pass


def tree(app):
    """Form1 and its controls by name, matched by place: a node's children
    are its controls in creation order."""
    form = next(w for w in app if w.name == "Form1")
    expected = controls()
    by_name = {}

    def walk(node, parent):
        rows = [c for c in expected if c["parent"] == parent]
        children = list(node)
        announcer = []
        if parent == "Form1":
            announcer = children[len(rows):]
            children = children[:len(rows)]
        failures.equal(len(children), len(rows), f"children of {parent}")
        for row, child in zip(rows, children):
            by_name[row["control"]] = (row, child)
            walk(child, row["control"])
        return announcer

    announcer = walk(form, "Form1")
    return form, by_name, announcer


def check_tree(form, by_name, announcer):
    failures.equal(form.getRoleName(), "frame", "Form1's role")
    failures.equal(form.name, "Form1", "Form1's name")
    failures.equal(len(by_name), len(controls()), "controls found")
    failures.equal([(a.getRoleName(), a.name) for a in announcer], [("notification", "Wynik")],
                   "what follows the controls in Form1")
    wynik = by_name["Wynik"][1]
    buddies = {"Label1": "Skladnik1", "Label2": "Skladnik2", "Label3": "Skladnik3", "Label4": "Wynik"}
    label_of = {field: label for label, field in buddies.items()}
    for control, (row, node) in by_name.items():
        where = control
        failures.equal(node.getRoleName(), ROLE[row["role"]], f"{where}: role")
        failures.equal(node.name, row["name"], f"{where}: name")
        failures.equal(node.description, row["description"] or "", f"{where}: description")
        s = states(node)
        for state in ("enabled", "sensitive", "showing", "visible"):
            failures.check(state in s, f"{where}: lacks {state} ({sorted(s)})")
        rel = [(kind, target.name, target.getRoleName()) for kind, target in relations(node)]
        interfaces = set(pyatspi.listInterfaces(node))
        if row["role"] == "button":
            takes_focus = row["class"] == "QPushButton"
            failures.equal("focusable" in s, takes_focus, f"{where}: focusable")
            failures.equal(rel, [("controller-for", "Wynik", "text")], f"{where}: relations")
            action = node.queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
            failures.check(PRESS in names, f"{where}: no {PRESS} action ({names})")
        elif row["role"] == "text":
            label = by_name[label_of[control]][1]
            failures.equal(rel, [("labelled-by", label.name, "label")], f"{where}: relations")
            failures.check("focusable" in s, f"{where}: not focusable")
            if control == "Wynik":
                failures.check("read only" in s and "editable" not in s,
                               f"{where}: should be read only and not editable ({sorted(s)})")
                failures.check("EditableText" not in interfaces, f"{where}: offers editable text")
            else:
                failures.check("editable" in s and "read only" not in s,
                               f"{where}: should be editable ({sorted(s)})")
                failures.check("EditableText" in interfaces, f"{where}: offers no editable text")
        elif row["role"] == "label" and control in buddies:
            field = by_name[buddies[control]][1]
            failures.equal(rel, [("label-for", field.name, "text")], f"{where}: relations")
        else:
            failures.equal(rel, [], f"{where}: relations")
    return wynik


def text_of(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)


def set_operands(fields, texts):
    for field, text in zip(fields, texts):
        field.queryEditableText().setTextContents(text)
        failures.equal(text_of(field), text, "an operand set through the bus")


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    return action.doAction(names.index(PRESS))


def error_box(app):
    for window in app:
        try:
            if window and window.getRoleName() in ("alert", "dialog") and "showing" in states(window):
                return window
        except GLib.Error:  # a box that has just closed
            continue
    return None


def descendants(node):
    for child in node:
        yield child
        yield from descendants(child)


def check_wynik_refuses_edits(wynik, bus, bus_name):
    """The edit calls a client sends without asking which interfaces Wynik
    offers (Qt answers them by writing the field's value)."""
    before = text_of(wynik)
    try:
        wynik.queryEditableText()
        failures.check(False, "Wynik: the client finds editable text")
    except NotImplementedError:
        failures.check(True, "")
    sent = [
        ("SetTextContents", GLib.Variant("(s)", ("999",))),
        ("InsertText", GLib.Variant("(isi)", (0, "999", 3))),
        ("DeleteText", GLib.Variant("(ii)", (0, 100))),
        ("CutText", GLib.Variant("(ii)", (0, 100))),
    ]
    for method, args in sent:
        try:
            bus.call_sync(bus_name, wynik.path, "org.a11y.atspi.EditableText", method,
                          args, None, Gio.DBusCallFlags.NONE, -1)
        except GLib.Error:
            pass
        while pump():
            pass
        failures.equal(text_of(wynik), before, f"Wynik after {method} sent to it")


def main():
    program = sys.argv[1]
    locale.setlocale(locale.LC_ALL, "")
    separator = locale.localeconv()["decimal_point"]
    table = "commands_comma.tsv" if separator == "," else "commands_point.tsv"
    rows = [r for r in tsv_rows(table) if r and r[0] and not r[0].startswith("#separator")]
    process = start_program(program)
    try:
        pyatspi.Registry.registerEventListener(on_event, "object:text-changed:insert",
                                               "object:state-changed:showing",
                                               "object:state-changed:enabled")
        app = application_of(process)
        form, by_name, announcer = tree(app)
        wynik = check_tree(form, by_name, announcer)
        fields = [by_name[f][1] for f in ("Skladnik1", "Skladnik2", "Skladnik3")]
        bus = a11y_bus()
        check_wynik_refuses_edits(wynik, bus, bus_name_of(bus, app))

        pressed = changes = announced = boxes = missed = 0
        modal_checked = False
        buttons = {c: node for c, (row, node) in by_name.items() if row["role"] == "button"}
        for row in rows:
            button, operands, kind, answer = row[0], (row + ["", "", ""])[1:4], row[4], row[5]
            where = f"{button} {operands!r}"
            set_operands(fields, operands)
            before = text_of(wynik)
            heard.clear()
            press(buttons[button])
            pressed += 1
            if kind == "text":
                insert = lambda: any(t == "object:text-changed:insert" and n == "Wynik" and r == "text"
                                     and d == answer for t, n, r, d, _ in heard)
                shown = lambda: any(t == "object:state-changed:showing" and r == "notification" and one == 1
                                    for t, n, r, d, one in heard)
                try:
                    wait_until(lambda: insert() and shown(), f"{where}: the text change and announcement")
                except TimeoutError as e:
                    failures.check(False, str(e))
                    missed += 1
                    if missed == 3:  # each further press would wait as long
                        failures.check(False, "three presses went unanswered: the rest are left out")
                        break
                failures.equal(text_of(wynik), answer, f"{where}: Wynik")
                if announcer:
                    failures.equal(announcer[0].description, answer, f"{where}: what is announced")
                changes += insert()
                announced += shown()
            else:
                box = wait_until(lambda: error_box(app), f"{where}: the error box")
                boxes += 1
                texts = [n.name for n in descendants(box)]
                failures.check(any(answer in t for t in texts), f"{where}: the box says {texts}")
                failures.check("Błąd" in texts, f"{where}: the box's icon is unnamed ({texts})")
                failures.equal(text_of(wynik), before, f"{where}: Wynik with the box open")
                if not modal_checked:
                    check_blocked(form, by_name, buttons, fields, wynik, before)
                    modal_checked = True
                ok = next(n for n in descendants(box) if n.getRoleName() == "push button")
                press(ok)
                wait_until(lambda: error_box(app) is None and "enabled" in states(form),
                           f"{where}: the box closed and Form1 available again")
                failures.equal(text_of(wynik), before, f"{where}: Wynik after the box")
        failures.check(boxes > 0, "no command opened the error box")
        print(f"accessibility bus: {len(by_name)} controls checked; {pressed} presses on "
              f"{len(set(r[0] for r in rows))} buttons: {pressed - boxes} answers, each with its text "
              f"change ({changes}) and announcement ({announced}), {boxes} error boxes")
    finally:
        stop(process)
    return failures.finish()


def bus_name_of(bus, app):
    """The program's unique name on the accessibility bus, asked of the bus
    by the program's process id."""
    dbus = Gio.DBusProxy.new_sync(bus, Gio.DBusProxyFlags.NONE, None, "org.freedesktop.DBus",
                                  "/org/freedesktop/DBus", "org.freedesktop.DBus", None)
    pid = app.get_process_id()
    for name in dbus.ListNames():
        if name.startswith(":"):
            try:
                if dbus.GetConnectionUnixProcessID("(s)", name) == pid:
                    return name
            except GLib.Error:
                continue
    raise SystemExit("the program has no connection to the accessibility bus")


def check_blocked(form, by_name, buttons, fields, wynik, before):
    """With the error box open nothing on Form1 is available or acts."""
    wait_until(lambda: "enabled" not in states(form), "Form1 unavailable under the box")
    for node, where in [(form, "Form1")] + [(n, c) for c, (_, n) in by_name.items()]:
        s = states(node)
        failures.check("enabled" not in s and "sensitive" not in s,
                       f"{where} with the box open: {sorted(s)}")
    for control, node in buttons.items():
        action = node.queryAction()
        failures.equal(action.nActions, 0, f"{control} with the box open: actions")
        try:
            ran = action.doAction(0)
        except GLib.Error:
            ran = False
        failures.check(not ran, f"{control} with the box open: an action ran")
    for field in fields:
        kept = text_of(field)
        try:
            field.queryEditableText().setTextContents("77")
            field.queryEditableText().insertText(0, "77", 2)
            field.queryEditableText().deleteText(0, 100)
        except GLib.Error:
            pass
        failures.equal(text_of(field), kept, f"{field.name} with the box open")
    while pump():
        pass
    failures.equal(text_of(wynik), before, "Wynik after every action tried with the box open")


if __name__ == "__main__":
    sys.exit(main())
