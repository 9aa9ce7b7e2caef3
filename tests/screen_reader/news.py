"""What a screen reader must present after a move, the same for the desktop program
(tests/x11/screen_reader.py) and the web page (tests/web/screen_reader.py): the round's news, that
is the computer's move, the result and the score so far, and nothing else, checked against the
round rules. The texts come from the game's one table, tests/common/game.json."""

import json
import os
import re

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common", "game.json"),
          encoding="utf-8") as table:
    GAME = json.load(table)
MOVES = GAME["moves"]  # each beats the next one
RESULTS = GAME["results"]


def _pattern(template):
    """The news as a pattern: its {move} one of the moves, its {result} one of the results, its
    {player} and {computer} scores numbers; the rest as it is written."""
    fields = {"move": "|".join(map(re.escape, MOVES)),
              "result": "|".join(map(re.escape, RESULTS.values())),
              "player": r"\d+", "computer": r"\d+"}
    return re.compile("".join(f"(?P<{part[1:-1]}>{fields[part[1:-1]]})"
                              if part.startswith("{") else re.escape(part)
                              for part in re.split(r"(\{\w+\})", template) if part))


NEWS = _pattern(GAME["news"])


def result(player, computer):
    """The result of a round by the rules: a draw for the same move; the player wins against the
    move that theirs beats, the next one, and loses against the one before."""
    return (RESULTS["draw"], RESULTS["playerWins"],
            RESULTS["computerWins"])[(MOVES.index(computer) - MOVES.index(player)) % 3]


def check_round(check, news, move, scores, round_name):
    """Checks the news presented after the player's `move`, through `check(what, condition)`: all
    of it the round's news (the computer's move, the result and the score); the result the one the
    rules give for the two moves; the score the one before the round (`scores`, the player's and
    the computer's, brought up to date here by the rules) with the round's point added. Returns the
    computer's move, or None where the news was not the round's."""
    told = NEWS.fullmatch(news)
    check(f"{round_name}: the computer's move, the result and the score told, and nothing else: "
          f"{news!r}", told is not None)
    if told is None:
        return None
    drawn = told.group("move")
    expected = result(move, drawn)
    check(f"{round_name}: «{told.group('result')}» for {move} against {drawn}",
          told.group("result") == expected)
    scores[0] += expected == RESULTS["playerWins"]
    scores[1] += expected == RESULTS["computerWins"]
    check(f"{round_name}: the score so far {scores[0]} : {scores[1]}",
          [int(told.group("player")), int(told.group("computer"))] == scores)
    return drawn
