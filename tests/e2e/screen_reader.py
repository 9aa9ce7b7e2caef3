"""Plays rounds of the real game from the keyboard while Orca listens, and checks what Orca says in
each: the computer's move, the result and the score so far after the player's move, and nothing of
the move before it; the context menu's item as the menu opens from the keyboard; the author
window's texts as it appears. Orca runs with speech off and writes every utterance to its debug
file; it is started with that file line-buffered (orca_line_buffered.py), so that each line can be
read as soon as it is written.  Usage: screen_reader.py KANOBU"""

import os
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time

from checks import check, fail, finish

CAPTION = "Камень,  ножницы,  бумага"
MOVES = ("Камень", "Ножницы", "Бумага")
MESSAGES = {"Ничья": (0, 0), "Вы победили": (1, 0), "Вы проиграли": (0, 1)}  # the score grows by
ROUNDS = 3
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)' ?\{'established")

lines = []  # Orca's debug output, line by line as it comes


def read_log(path, stop):
    """Follows Orca's debug file, line by line as it grows."""
    with open(path, "rb") as log:
        pending = b""
        while not stop.is_set():
            data = log.read()
            if not data:
                time.sleep(0.02)
                continue
            pending += data
            *complete, pending = pending.split(b"\n")
            lines.extend(line.decode("utf-8", "replace") for line in complete)


def utterances(start=0):
    return [m.group(1) for m in (SPEECH.search(line) for line in lines[start:]) if m]


def wait_for(what, test, start, timeout=15.0):
    """Waits until Orca has said something that passes `test` since line `start`; returns it."""
    end = time.time() + timeout
    while time.time() < end:
        for said in utterances(start):
            if test(said):
                print(f"ok: Orca said {what}")
                return said
        time.sleep(0.05)
    fail(f"Orca did not say {what}; it said: {utterances(start)}")
    return None


def wait_for_line(text, timeout=30.0):
    end = time.time() + timeout
    while time.time() < end:
        if any(text in line for line in lines):
            return True
        time.sleep(0.05)
    return False


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def stop(process):
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def main():
    folder = tempfile.mkdtemp()
    log = os.path.join(folder, "orca.log")
    open(log, "w").close()
    stop_reading = threading.Event()
    threading.Thread(target=read_log, args=(log, stop_reading), daemon=True).start()
    launcher = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_line_buffered.py")
    orca = subprocess.Popen([sys.executable, launcher, "--debug-file", log, "-u", folder,
                             "-d", "speech"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    game = None
    try:
        if not wait_for_line("ORCA: Startup complete"):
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
        if not wait_for("the start button as it has the focus",
                        lambda s: s.startswith("Начать игру push button"), 0):
            return

        # Rounds from the keyboard, each with its own news: Space on the start button moves the
        # focus to "Камень" and leaves the drawn move unsaid; Space on "Камень" tells the round
        # and the score so far, and the focus goes back to the start button.
        scores = [0, 0]
        for round_number in range(1, ROUNDS + 1):
            print(f"round {round_number}")
            start = len(lines)
            key("space")
            if not wait_for("the first move button",
                            lambda s: s.startswith("Камень push button"), start):
                return
            time.sleep(1.0)
            hidden = [s for s in utterances(start)
                      if any(m in s for m in MOVES) and not s.endswith("push button.")]
            check("nothing of the drawn move is said before the player moves", not hidden)

            start = len(lines)
            key("space")
            said = wait_for("the round's news", lambda s: "Выбор компьютера" in s, start)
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
            wait_for("the start button again",
                     lambda s: s.startswith("Продолжить игру push button"), start)

        # The context menu from the keyboard says its item; Enter opens the author window,
        # which says what it shows.
        start = len(lines)
        key("shift+F10")
        wait_for("the menu's item as the menu opens",
                 lambda s: s.startswith("Автор программы") and "frame" not in s, start)
        start = len(lines)
        key("Return")
        wait_for("the author window", lambda s: s.startswith("Автор программы  frame"), start)
        texts = wait_for("the author window's texts", lambda s: "Кельмар" in s, start)
        if texts:
            print("Orca said:", repr(texts))
            for text in ("Автор : Кельмар", "E-mail : Kelmar@Example.org",
                         "Home Page : http://Kelmar.Example.net", "г.Томск", "2001 г."):
                check(f"the author window's \"{text}\" is said", text in texts)
    finally:
        if game is not None and game.poll() is None:
            game.kill()
            game.wait()
        stop(orca)
        stop_reading.set()


main()
finish("all screen reader checks passed")
