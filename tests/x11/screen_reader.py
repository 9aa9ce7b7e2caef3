"""Plays rounds of the real game from the keyboard while Orca listens, and checks what Orca says in
each: the computer's move, the result and the score so far after the player's move, and nothing of
the move before it; the context menu's item as the menu opens from the keyboard; the author
window's texts as it appears. Orca listens as tests/screen_reader/orca_listener.py starts it, and
the round's news is checked as the web page's is (tests/screen_reader/news.py). Run through
tests/screen_reader/screen_reader.sh, under xvfb-run.
Usage: screen_reader.py KANOBU"""

import os
import re
import subprocess
import sys
import tempfile
import time

TESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path[:0] = [TESTS, os.path.join(TESTS, "screen_reader")]

from checks import check, fail, finish  # noqa: E402
from news import GAME, MOVES, check_round  # noqa: E402
from orca_listener import FRAME, NOTIFICATION, PUSH_BUTTON, Orca, find_windows, key  # noqa: E402

CAPTION = GAME["game"]["caption"]
TEXT = {control["name"]: control["text"] for control in GAME["game"]["controls"]}
NEWS_START = GAME["news"].split("{")[0].strip()  # what the news begins with
MENU_ITEM = GAME["game"]["menu"][0]
AUTHOR = GAME["author"]
AUTHOR_NAME = AUTHOR["lines"][0].split(":")[-1].strip()  # the author line's name
ROUNDS = 3


def news_heard(orca):
    """What Orca presented since a line, where a round's news can be: Orca 43 says a notification as
    it says an object; Orca 48 presents its text as a message, spoken and flashed in braille."""
    return lambda start: orca.utterances(start) + orca.messages(start)


def news_in(said):
    """The news in what Orca presented: Orca 43 says the notification's role before its text and
    ends it with a full stop ("notification Выбор компьютера : …. Счет 1 : 0.")."""
    return re.fullmatch(rf"(?:{re.escape(NOTIFICATION)} )?(.*?)\.?", said).group(1)


def main():
    orca = Orca(tempfile.mkdtemp())
    game = None
    try:
        if not orca.started():
            fail(f"Orca did not start: {orca.why_not_started()}")
            return
        game = subprocess.Popen([sys.argv[1]],
                                env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        found = find_windows(15, "--all", "--onlyvisible", "--pid", str(game.pid), "--name",
                             f"^{CAPTION}$")
        if not found:
            fail("the game window did not appear")
            return
        subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], check=True)
        if not orca.wait_for("the start button as it has the focus",
                             lambda s: s.startswith(f"{TEXT['Play']} {PUSH_BUTTON}"), 0):
            return

        # Rounds from the keyboard, each with its own news: Space on the start button moves the
        # focus to the first move, "Камень", and leaves the drawn move unsaid; Space on "Камень"
        # tells the round and the score so far, and the focus goes back to the start button.
        scores = [0, 0]
        for round_number in range(1, ROUNDS + 1):
            print(f"round {round_number}")
            start = len(orca.lines)
            key("space")
            if not orca.wait_for("the first move button",
                                 lambda s: s.startswith(f"{TEXT['Kam']} {PUSH_BUTTON}"), start):
                return
            time.sleep(1.0)
            hidden = [s for s in news_heard(orca)(start)
                      if any(m in s for m in MOVES) and not s.endswith(f" {PUSH_BUTTON}.")]
            check("nothing of the drawn move is said before the player moves", not hidden)

            start = len(orca.lines)
            key("space")
            said = orca.wait_for("the round's news", lambda s: NEWS_START in s, start,
                                 heard=news_heard(orca))
            if not said:
                return
            print("Orca said:", repr(said))
            check_round(check, news_in(said), TEXT["Kam"], scores, f"round {round_number}")
            orca.wait_for("the start button again",
                          lambda s: s.startswith(f"{GAME['continue']} {PUSH_BUTTON}"), start)

        # The context menu from the keyboard says its item; Enter opens the author window,
        # which says what it shows.
        start = len(orca.lines)
        key("shift+F10")
        orca.wait_for("the menu's item as the menu opens",
                      lambda s: s.startswith(MENU_ITEM) and FRAME not in s, start)
        start = len(orca.lines)
        key("Return")
        orca.wait_for("the author window",
                      lambda s: s.startswith(f"{AUTHOR['caption']} {FRAME}"), start)
        texts = orca.wait_for("the author window's texts", lambda s: AUTHOR_NAME in s, start)
        if texts:
            print("Orca said:", repr(texts))
            for text in AUTHOR["lines"]:
                check(f"the author window's \"{text}\" is said", text in texts)
    finally:
        if game is not None and game.poll() is None:
            game.kill()
            game.wait()
        orca.stop()


main()
finish("all screen reader checks passed")
