"""Plays rounds of the real game from the keyboard while Orca listens, and checks what Orca says in
each: the computer's move, the result and the score so far after the player's move, and nothing of
the move before it; the context menu's item as the menu opens from the keyboard; the author
window's texts as it appears. Orca listens as orca_listener.py starts it.
Usage: screen_reader.py KANOBU"""

import os
import subprocess
import sys
import tempfile
import time

from checks import check, fail, finish
from orca_listener import FRAME, PUSH_BUTTON, Orca, key

CAPTION = "Камень,  ножницы,  бумага"
MOVES = ("Камень", "Ножницы", "Бумага")
MESSAGES = {"Ничья": (0, 0), "Вы победили": (1, 0), "Вы проиграли": (0, 1)}  # the score grows by
ROUNDS = 3


def news_heard(orca):
    """What Orca presented since a line, where a round's news can be: Orca 43 says a notification as
    it says an object; Orca 48 presents its text as a message, spoken and flashed in braille."""
    return lambda start: orca.utterances(start) + orca.messages(start)


def main():
    orca = Orca(tempfile.mkdtemp())
    game = None
    try:
        if not orca.started():
            fail("Orca did not start")
            return
        game = subprocess.Popen([sys.argv[1]],
                                env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        found = subprocess.run(["xdotool", "search", "--all", "--sync", "--onlyvisible", "--pid",
                                str(game.pid), "--name", f"^{CAPTION}$"],
                               capture_output=True, text=True, timeout=15).stdout.split()
        if not found:
            fail("the game window did not appear")
            return
        subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], check=True)
        if not orca.wait_for("the start button as it has the focus",
                             lambda s: s.startswith(f"Начать игру {PUSH_BUTTON}"), 0):
            return

        # Rounds from the keyboard, each with its own news: Space on the start button moves the
        # focus to "Камень" and leaves the drawn move unsaid; Space on "Камень" tells the round
        # and the score so far, and the focus goes back to the start button.
        scores = [0, 0]
        for round_number in range(1, ROUNDS + 1):
            print(f"round {round_number}")
            start = len(orca.lines)
            key("space")
            if not orca.wait_for("the first move button",
                                 lambda s: s.startswith(f"Камень {PUSH_BUTTON}"), start):
                return
            time.sleep(1.0)
            hidden = [s for s in news_heard(orca)(start)
                      if any(m in s for m in MOVES) and not s.endswith(f" {PUSH_BUTTON}.")]
            check("nothing of the drawn move is said before the player moves", not hidden)

            start = len(orca.lines)
            key("space")
            said = orca.wait_for("the round's news", lambda s: "Выбор компьютера" in s, start,
                                 heard=news_heard(orca))
            if not said:
                return
            print("Orca said:", repr(said))
            move = next((m for m in MOVES if f"Выбор компьютера : {m}." in said), None)
            check("the computer's move is said", move is not None)
            message = next((m for m in MESSAGES if f". {m}." in said), None)
            check("the result of the round is said", message is not None)
            if message:
                scores = [a + b for a, b in zip(scores, MESSAGES[message])]
                check("the score so far is said", f"Счет {scores[0]} : {scores[1]}" in said)
            check("the result follows the rules",
                  move is None or message is None or
                  message == {"Камень": "Ничья", "Ножницы": "Вы победили",
                              "Бумага": "Вы проиграли"}[move])
            orca.wait_for("the start button again",
                          lambda s: s.startswith(f"Продолжить игру {PUSH_BUTTON}"), start)

        # The context menu from the keyboard says its item; Enter opens the author window,
        # which says what it shows.
        start = len(orca.lines)
        key("shift+F10")
        orca.wait_for("the menu's item as the menu opens",
                      lambda s: s.startswith("Автор программы") and FRAME not in s, start)
        start = len(orca.lines)
        key("Return")
        orca.wait_for("the author window",
                      lambda s: s.startswith(f"Автор программы  {FRAME}"), start)
        texts = orca.wait_for("the author window's texts", lambda s: "Кельмар" in s, start)
        if texts:
            print("Orca said:", repr(texts))
            for text in ("Автор : Кельмар", "E-mail : Kelmar@Example.org",
                         "Home Page : http://Kelmar.Example.net", "г.Томск", "2001 г."):
                check(f"the author window's \"{text}\" is said", text in texts)
    finally:
        if game is not None and game.poll() is None:
            game.kill()
            game.wait()
        orca.stop()


main()
finish("all screen reader checks passed")
