"""Plays a round of the real game through AT-SPI, as a screen reader would see it: every button and
label of both windows is found by its text, enabled and shown states are right, the computer's
hidden move is not told, and a round is played by the accessible Press action. What a screen
reader says of it is checked with Orca itself (screen_reader.py). The texts come from the game's
one table, tests/common/game.json.  Usage: a11y.py KANOBU"""

import json
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path.insert(0, TESTS)

from checks import check, fail, finish  # noqa: E402

with open(os.path.join(TESTS, "common", "game.json"), encoding="utf-8") as table:
    GAME = json.load(table)
CAPTION = GAME["game"]["caption"]
AUTHOR_CAPTION = GAME["author"]["caption"]
MOVES = set(GAME["moves"])
MESSAGES = set(GAME["results"].values())
TEXT = {control["name"]: control["text"] for control in GAME["game"]["controls"]}
START, EXIT = TEXT["Play"], TEXT["Button1"]

def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find_window(pid, name, timeout=10.0):
    end = time.time() + timeout
    while time.time() < end:
        listen(0.2)
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.get_process_id() != pid:
                continue
            for node in walk(app):
                if node.getRole() == pyatspi.ROLE_FRAME and node.name == name:
                    return node
    return None


def controls(window):
    """The buttons and labels of a window, by role."""
    buttons, labels = [], []
    for node in walk(window):
        role = node.getRole()
        if role == pyatspi.ROLE_PUSH_BUTTON:
            buttons.append(node)
        elif role in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC):
            labels.append(node)
    return buttons, labels


def has(node, state):
    return node.getState().contains(state)


def press(button):
    action = button.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return
    fail(f"{button.name} has no Press action")


def listen(seconds):
    """Runs the event loop for a while so that the bus delivers what it has."""
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()


def on_event(event):
    """Nothing to do: listening is what keeps the desktop's list of applications up to date."""


def main():
    # Without a listener the desktop's list of applications is never brought up to date.
    pyatspi.Registry.registerEventListener(on_event, "object:children-changed")
    game = subprocess.Popen([sys.argv[1]])
    try:
        window = find_window(game.pid, CAPTION)
        if window is None:
            fail("the game window is not on the accessibility bus")
            return
        buttons, labels = controls(window)
        by_name = {b.name: b for b in buttons}
        check("the five buttons are known by their captions",
              set(by_name) == MOVES | {START, EXIT})
        check("the move buttons are disabled at start-up",
              all(not has(by_name[m], pyatspi.STATE_SENSITIVE) for m in MOVES))
        check(f"\"{START}\" and \"{EXIT}\" are enabled",
              has(by_name[START], pyatspi.STATE_SENSITIVE)
              and has(by_name[EXIT], pyatspi.STATE_SENSITIVE))
        shown = [label.name for label in labels if has(label, pyatspi.STATE_SHOWING)]
        for text in (TEXT["Label7"], TEXT["Label2"], TEXT["Label3"], TEXT["Label5"]):
            check(f"the label \"{text}\" is shown and known by its text", text in shown)
        check("the score reads 0 : 0", shown.count("0") == 2)

        press(by_name[START])
        listen(1.0)
        check(f"\"{START}\" by the Press action enables the moves",
              all(has(by_name[m], pyatspi.STATE_SENSITIVE) for m in MOVES)
              and not has(by_name[START], pyatspi.STATE_SENSITIVE))
        _, labels = controls(window)
        check("the drawn move is told to no one before the player moves",
              not any(label.name in MOVES for label in labels))

        press(by_name[TEXT["Kam"]])
        listen(1.5)
        _, labels = controls(window)
        shown = [label.name for label in labels if has(label, pyatspi.STATE_SHOWING)]
        results = [name for name in shown if name in MESSAGES]
        check("the result is shown and known by its text", len(results) == 1)
        check("the computer's move is shown after the player's", any(n in MOVES for n in shown))

        # The author window, opened from the context menu.
        wid = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                              str(game.pid), "--name", "^" + CAPTION + "$"],
                             capture_output=True, text=True).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", wid])
        subprocess.run(["xdotool", "mousemove", "--window", wid, "100", "100", "click", "3"])
        time.sleep(0.3)
        subprocess.run(["xdotool", "key", "Down", "Return"])
        author = find_window(game.pid, AUTHOR_CAPTION, timeout=5)
        check("the author window is on the accessibility bus by its caption", author is not None)
        if author is not None:
            _, labels = controls(author)
            names = {label.name for label in labels}
            for text in (control["text"] for control in GAME["author"]["controls"]
                         if control["kind"] == "label"):
                check(f"the author window's label \"{text}\" is known by its text", text in names)

        press(by_name[EXIT])
        check(f"\"{EXIT}\" by the Press action ends the game", game.wait(timeout=5) == 0)
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()


main()
finish("all accessibility checks passed")
