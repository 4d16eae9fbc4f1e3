"""What a pupil hears on the web page: Orca follows the page in Debian's
Chromium through the accessibility bus, with its own messages spoken (a
live region's news is one). The page is served from SITE on 127.0.0.1 and
typed into with the keyboard: the fields and buttons speak the names and
descriptions of the expectations table, "Sumuj" the answer, and the same
answer again when pressed again; an error's box speaks its message, and
after it closes the last answer is not said again as if it were the error's.

Usage: web_speech.py SITE (in the session tests/atspi/session.sh makes)."""

import os
import subprocess
import sys
import tempfile

import pyatspi

from atspi_common import ROOT, Failures, controls, stop, wait_until, xdotool
from orca_reader import Speech, start_orca

failures = Failures("Orca on the web page")

# Orca's Polish words for a web page's fields and buttons, and for a
# selected text.
SPOKEN_ROLE = {"button": "przycisk", "text": "wejście"}
SELECTED = "zaznaczono"
# The quiet switches the browser tests give Chromium (tests/web/harness.mjs).
QUIET = ["--no-first-run", "--disable-background-networking", "--disable-component-update",
         "--disable-default-apps", "--disable-sync", "--no-pings",
         "--disable-features=Translate,OptimizationHints,MediaRouter", "--disable-gpu"]


def serve(site):
    server = subprocess.Popen(["node", os.path.join(ROOT, "web", "serve.mjs"), site, "0"],
                              stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True)
    return server, server.stdout.readline().strip()


def find_control(name):
    """The page's field or button of that accessible name, or None. The
    page's objects are made anew when a box has made them inert, so each
    question finds them again."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or "chrom" not in (app.name or "").lower():
            continue
        hit = pyatspi.findDescendant(app, lambda n: n.name == name and
                                     n.getRoleName() in ("entry", "push button"))
        if hit:
            return hit
    return None


def page_control(name):
    """The control, once Chromium shows it on the bus."""
    return wait_until(lambda: find_control(name), f"{name} of the page on the accessibility bus", 60)


def focused(name):
    node = find_control(name)
    return node is not None and node.getState().contains(pyatspi.STATE_FOCUSED)


def main():
    site = os.path.abspath(sys.argv[1])
    rows = {r["control"]: r for r in controls()}

    def heard(control, selected=None):
        """What Orca says as the focus comes: a field that holds a text
        has it selected, and says so."""
        row = rows[control]
        words = [f"{row['name']} {SPOKEN_ROLE[row['role']]}" + (f" {selected} {SELECTED}" if selected else "")]
        return words + ([row["description"]] if row["description"] else [])

    work = tempfile.mkdtemp(prefix="orca-web-")
    speech = Speech(os.path.join(work, "speech.log"), failures)
    server, url = serve(site)
    browser = orca = None
    try:
        args = ["chromium", *QUIET, f"--user-data-dir={work}/profile", "--force-renderer-accessibility",
                "--lang=pl", "--window-size=800,600"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        # Its bridge to the bus on from the start, as with a screen reader
        # that runs already when a pupil opens the page.
        browser = subprocess.Popen([*args, url], env=dict(os.environ, ACCESSIBILITY_ENABLED="1"),
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        orca = start_orca(work, speech, speaking=True)
        if not failures.check(orca.poll() is None, "Orca ended at start"):
            return failures.finish()
        page_control(rows["Skladnik1"]["name"])
        window = xdotool("search", "--sync", "--onlyvisible", "--class", "chromium").split()[-1]
        xdotool("windowfocus", "--sync", window)

        # The focus starts on Sumuj; Tab goes to the fields, typed into.
        xdotool("key", "Tab")
        speech.expect(heard("Skladnik1"), "Tab to Skladnik1")
        xdotool("type", "2")
        xdotool("key", "Tab")
        speech.expect(heard("Skladnik2"), "Tab to Skladnik2")
        xdotool("type", "3")
        xdotool("key", "shift+Tab", "shift+Tab")
        speech.expect(heard("Button1"), "back to Sumuj")
        xdotool("key", "space")
        speech.expect(["5"], "Space on Sumuj")
        xdotool("key", "space")
        speech.expect(["5"], "Space on Sumuj again: the same answer")

        # An error of Potęga: the box, then the button again, and no answer.
        xdotool("key", "Tab")
        speech.expect(heard("Skladnik1", "2"), "Tab to Skladnik1 again")
        xdotool("type", "2,5")
        potega = page_control(rows["Button15"]["name"])
        potega.queryComponent().grabFocus()
        speech.expect(heard("Button15"), "the focus on Potęga")
        xdotool("key", "space")
        speech.expect(["'2,5' is not a valid integer value.", "OK przycisk"], "the error box")
        xdotool("key", "Return")
        # Orca says where the focus came back to only when it reads the
        # focus before the box's OK has left the bus, so the bus is asked.
        wait_until(lambda: focused(rows["Button15"]["name"]), "the focus back on Potęga")
        xdotool("key", "Tab")
        speech.expect(heard("Button16"), "Tab after the box", absent=["5"])
        speech.print_all()
    finally:
        stop(orca)
        stop(browser)
        stop(server)
    return failures.finish()


if __name__ == "__main__":
    sys.exit(main())
