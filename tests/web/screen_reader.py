"""What the Orca screen reader presents of the web page in a real browser (Chromium or Firefox, not
headless), played from the keyboard with real key presses: each button by its name as it takes the
focus; after each move the round's news from the game window's live region (the computer's move,
the result and the score so far) and nothing of the drawn move before; the context menu from
Shift+F10 with its item; the author window, which Enter on the item opens, and its texts. Orca
listens as tests/screen_reader/orca_listener.py starts it, and the round's news is checked as the
desktop program's is (tests/screen_reader/news.py); every message names the browser. Run through
tests/screen_reader/screen_reader.sh, under xvfb-run.
Usage: screen_reader.py chromium|firefox PAGE-FOLDER"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, ".."), os.path.join(HERE, "..", "screen_reader")]

import checks  # noqa: E402
from news import GAME, MOVES, check_round  # noqa: E402
from orca_listener import PUSH_BUTTON, Orca, find_windows, key, stop  # noqa: E402


def plain(text):
    return " ".join(text.split())


TITLE = GAME["title"]
CAPTIONS = (TITLE, GAME["game"]["caption"])  # the page's title, the game window's caption
TEXT = {control["name"]: control["text"] for control in GAME["game"]["controls"]}
NEWS_START = GAME["news"].split("{")[0].strip()  # what the news begins with
MENU_ITEM = GAME["game"]["menu"][0]
AUTHOR_CAPTION = GAME["author"]["caption"].strip()
# Each label's text of the author window, its spaces folded.
AUTHOR_TEXTS = tuple(plain(control["text"]) for control in GAME["author"]["controls"]
                     if control["kind"] == "label")
AUTHOR_NAME = AUTHOR_TEXTS[0].split(":")[-1].strip()  # the author line's name
WAIT = 30.0  # for anything Orca presents, on a busy machine of two cores
START_WAIT = 90.0  # for Orca, the browser and the page to start


def chromium(url, profile):
    # Without the offer to translate the page, an alert Orca would present.
    os.makedirs(os.path.join(profile, "Default"))
    with open(os.path.join(profile, "Default", "Preferences"), "w") as preferences:
        json.dump({"translate": {"enabled": False}}, preferences)
    return (["/usr/bin/chromium", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
             "--no-first-run", "--no-default-browser-check", "--password-store=basic",
             "--force-renderer-accessibility", f"--user-data-dir={profile}", f"--app={url}"],
            {"ACCESSIBILITY_ENABLED": "1"})


# A fresh profile that opens no page of its own beside the game's and asks the network nothing.
FIREFOX_PREFERENCES = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "startup.homepage_welcome_url": "",
    "startup.homepage_welcome_url.additional": "",
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.policy.firstRunURL": "",
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "browser.newtab.preload": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "app.normandy.enabled": False,
    "app.update.auto": False,
    "extensions.update.enabled": False,
    "browser.translations.enable": False,
}


def firefox(url, profile):
    os.makedirs(profile)
    with open(os.path.join(profile, "user.js"), "w") as preferences:
        for name, value in FIREFOX_PREFERENCES.items():
            preferences.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
    return ["/usr/bin/firefox-esr", "--no-remote", "--profile", profile, url], {}


BROWSERS = {"chromium": chromium, "firefox": firefox}
browser = sys.argv[1]


def check(what, condition):
    checks.check(f"{browser}: {what}", condition)


def fail(what):
    checks.fail(f"{browser}: {what}")


def serve(folder):
    """The page's folder served on 127.0.0.1 by the web tests' own server (lib.mjs): the server's
    process and origin."""
    script = (f"import {{serve}} from {json.dumps('file://' + os.path.join(HERE, 'lib.mjs'))};"
              f"console.log((await serve({json.dumps(os.path.abspath(folder))}, "
              f"{{hooks: false}})).origin);")
    server = subprocess.Popen(["/usr/bin/node", "--input-type=module", "-e", script],
                              stdout=subprocess.PIPE, text=True, cwd=HERE)
    return server, server.stdout.readline().strip()


def focused(orca, name, how, start, enabled_now=False):
    """Waits for Orca to say the button `name`, enabled, as it takes the focus (`how`). On a busy
    machine both browsers may give Orca the focus on a button the page has just enabled, then
    focused (`enabled_now`), before its new state: Orca says it grayed (Firefox gave it as enabled
    but not sensitive, and told nothing more). That alone is taken, and said, not passed over; the
    button is seen to work by the keys that follow it."""
    said = orca.wait_for(f"«{name}» as {how}",
                         lambda s: s in (f"{name} {PUSH_BUTTON}.", f"{name} {PUSH_BUTTON} grayed."),
                         start, WAIT)
    if said and said.endswith("grayed."):
        if enabled_now:
            print(f"{browser}: NOTE: «{name}», just enabled, was said grayed: the browser gave "
                  "Orca its focus before its new state")
        else:
            fail(f"«{name}» said as grayed, as {how}")
    return said


def main():
    folder = tempfile.mkdtemp()
    orca = Orca(folder, who=f"{browser}: ")
    server = page = None
    try:
        if not orca.started(START_WAIT):
            fail(f"Orca did not start: {orca.why_not_started()}")
            return
        server, origin = serve(sys.argv[2])
        if not origin:
            fail("the page's server did not start")
            return
        command, environment = BROWSERS[browser](f"{origin}/", os.path.join(folder, "profile"))
        page = subprocess.Popen(command, env=dict(os.environ, **environment),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                start_new_session=True)
        found = find_windows(START_WAIT, "--onlyvisible", "--name", f"^{TITLE}")
        if not found:
            fail("the page's window did not appear")
            return
        # The browser's window takes the keyboard focus by itself, with no window manager
        # (focusing it from here as well made Firefox's window inactive and active again just then).
        # The page gives «Начать игру» (Play) the focus as it opens; whether Orca presents that focus
        # depends on when it comes in the page's load (Orca presents no focus it takes for part of
        # a document's loading), so the keys begin once Orca's focus is on the button, and the
        # focus moves by them are presented.
        if not orca.wait_for("its focus to «Начать игру» as the page opens",
                             lambda s: s == f"{PUSH_BUTTON} | {TEXT['Play']}", 0, START_WAIT,
                             heard=orca.focus_moves, did="moved"):
            return

        # The focus moved by the keyboard, among the buttons that can take it; Space on the start
        # button starts a round and gives the focus to the first move, the others follow it.
        for pressed, took in (("Tab", TEXT["Button1"]), ("shift+Tab", TEXT["Play"]),
                              ("space", TEXT["Kam"]), ("Tab", TEXT["Nog"]), ("Tab", TEXT["Bum"])):
            start = len(orca.lines)
            if pressed == "space":
                drawn_at = start  # the round's move is drawn
            key(pressed)
            if not focused(orca, took, f"{pressed} gives it the focus", start,
                           enabled_now=pressed == "space"):
                return

        # Two rounds, the first with «Бумага», the second with «Камень», that the start button
        # (now «Продолжить игру») begins: each round's news once the player has moved, and
        # nothing of the drawn move before.
        scores = [0, 0]
        for round_number, move in enumerate((TEXT["Bum"], TEXT["Kam"]), 1):
            if round_number > 1:
                drawn_at = start = len(orca.lines)
                key("space")
                if not focused(orca, TEXT["Kam"], "the next round begins", start,
                               enabled_now=True):
                    return
            start = len(orca.lines)
            leaked = [s for s in orca.utterances(drawn_at) + orca.braille(drawn_at)
                      + orca.live_news(drawn_at)
                      if any(m in re.sub(rf"\S+ {PUSH_BUTTON}|" + "|".join(CAPTIONS), "", s)
                             for m in MOVES)]
            check(f"round {round_number}: nothing of the drawn move before the player moves"
                  + (f": {leaked}" if leaked else ""), not leaked)
            key("space")
            focused(orca, GAME["continue"], f"round {round_number} ends", start, enabled_now=True)
            news = orca.wait_for(f"round {round_number}: the news from the live region",
                                 lambda s: s.startswith(NEWS_START), start, WAIT,
                                 heard=orca.live_news)
            if not news:
                return
            print(f"{browser}: Orca presented: {news!r}")
            check_round(check, news, move, scores, f"round {round_number}")

        # The context menu from the keyboard, presented as a menu with its item; Enter on the
        # item opens the author window, presented as a dialog of that caption with its texts.
        start = len(orca.lines)
        key("shift+F10")
        orca.wait_for("the context menu as Shift+F10 opens it", lambda s: s.rstrip(".") == "menu",
                      start, WAIT)
        orca.wait_for(f"the menu's item «{MENU_ITEM}»",
                      lambda s: s.rstrip(".") == MENU_ITEM, start, WAIT)
        start = len(orca.lines)
        key("Return")
        # Orca 43 shows the dialog alone on the braille line and says its texts; Orca 48, with
        # speech off, shows them after it on the braille line.
        orca.wait_for(f"the author window as a dialog «{AUTHOR_CAPTION}»",
                      lambda s: re.fullmatch(rf"{re.escape(AUTHOR_CAPTION)}\s+dialog(\s.*)?", s),
                      start, WAIT, heard=orca.braille)
        texts = orca.wait_for("the author window's caption and texts",
                              lambda s: (s.startswith(AUTHOR_CAPTION + " ")
                                         and AUTHOR_NAME in s),
                              start, WAIT,
                              heard=lambda since: orca.utterances(since) + orca.braille(since))
        if texts:
            print(f"{browser}: Orca presented: {texts!r}")
            for text in AUTHOR_TEXTS:
                check(f"the author window's «{text}» presented", text in plain(texts))
    finally:
        for process in (page, server):
            if process is not None:
                stop(process)
        orca.stop()
        if checks.failures:
            print(f"{browser}: Orca's debug file: {os.path.join(folder, 'orca.log')}")
        else:
            shutil.rmtree(folder, ignore_errors=True)


main()
checks.finish(f"{browser}: all screen reader checks passed")
