"""Orca listening to the desktop, for the tests of what a screen reader presents: Orca runs with
speech off and writes every utterance to its debug file, which it is given line-buffered
(orca_line_buffered.py), so that each line can be read as soon as it is written. Focus changes come
as utterances (`SPEECH OUTPUT` lines); a live region's news, with speech off, only as the
`BRAILLE LINE` of a `PRESENT LIVE REGION MESSAGE` block; a message Orca presents (Orca 48 presents a
notification's news so), with speech off, only as the braille display's `Display message` line."""

import os
import re
import signal
import subprocess
import sys
import threading
import time

import gi

from checks import fail

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)' ?\{'established")
BRAILLE = re.compile(r"BRAILLE LINE:  '(.*)'$")
MESSAGE = re.compile(r"BRAILLE: Display message: '(.*)' \(flashTime: -?\d+\)$")
# Where Orca moves its locus of focus: Orca 43 writes the object as "[role | name]", Orca 48 as
# "[role: 'name']".
LOCUS = re.compile(r"(?:ORCA: Changing locusOfFocus|FOCUS MANAGER: Changing locus of focus) from .* "
                   r"to \[(.*)\]\. Notify")
LOCUS_48 = re.compile(r"^(.*?): '(.*)'$")
# The line Orca writes last as it starts, just before it runs its event loop: Orca 43 (Debian 12)
# starts pyatspi's registry, Orca 48 (Debian 13) runs AT-SPI's main loop itself.
EVENT_LOOP = re.compile(r"ORCA: Starting (registry|Atspi main event loop)$")
LIVE_START = "vvvvv PRESENT LIVE REGION MESSAGE vvvvv"
LIVE_END = "^^^^^ PRESENT LIVE REGION MESSAGE ^^^^^"


def role_name(role):
    """What Orca calls an object of `role` (an Atspi.Role) as it presents it: AT-SPI's name of the
    role, in the desktop's language. AT-SPI names some roles anew from one version to the next (a
    push button is a "push button" in 2.46, Debian 12, and a "button" in 2.56, Debian 13). Orca 48
    has AT-SPI translate the name; Orca 43, before AT-SPI could, has ATK translate it."""
    if hasattr(Atspi, "role_get_localized_name"):
        return Atspi.role_get_localized_name(role)
    gi.require_version("Atk", "1.0")
    from gi.repository import Atk
    return Atk.role_get_localized_name(Atk.role_for_name(Atspi.role_get_name(role)))


PUSH_BUTTON = role_name(Atspi.Role.PUSH_BUTTON)
FRAME = role_name(Atspi.Role.FRAME)
NOTIFICATION = role_name(Atspi.Role.NOTIFICATION)


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def find_windows(timeout, *search):
    """The windows that `xdotool search SEARCH...` finds, waiting up to `timeout` seconds for one.
    xdotool gives up the whole search when a window goes away while it looks (a browser makes and
    drops windows as it starts), so each search is made again until one finds a window; [] at the
    end, with the last search's complaint printed."""
    end = time.time() + timeout
    complaint = ""
    while time.time() < end:
        found = subprocess.run(["xdotool", "search", *search], capture_output=True, text=True)
        if found.stdout.split():
            return found.stdout.split()
        complaint = found.stderr.strip()
        time.sleep(0.1)
    if complaint:
        print(f"xdotool search: {complaint}")
    return []


def stop(process, timeout=5):
    """Ends a process this test started (its process group, when it leads one), SIGKILL after a
    bounded wait."""
    def send(sig):
        try:
            if os.getpgid(process.pid) == process.pid:
                os.killpg(process.pid, sig)
            else:
                process.send_signal(sig)
        except ProcessLookupError:
            pass
    send(signal.SIGTERM)
    try:
        process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        send(signal.SIGKILL)
        process.wait()


class Orca:
    """Orca started with its debug file in `folder`; `lines` holds the file, line by line as it
    grows. `who` opens every message of the checks (the program listened to)."""

    def __init__(self, folder, who=""):
        self.lines = []
        self.who = who
        self._stop = threading.Event()
        log = os.path.join(folder, "orca.log")
        open(log, "w").close()
        threading.Thread(target=self._read, args=(log,), daemon=True).start()
        launcher = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "orca_line_buffered.py")
        # What Orca writes itself, apart from its debug file: why it would not start, if it did not.
        self._output = os.path.join(folder, "orca.out")
        with open(self._output, "wb") as output:
            self.process = subprocess.Popen([sys.executable, launcher, "--debug-file", log,
                                             "-u", folder, "-d", "speech"],
                                            stdout=output, stderr=subprocess.STDOUT)

    def _read(self, path):
        with open(path, "rb") as log:
            pending = b""
            while not self._stop.is_set():
                data = log.read()
                if not data:
                    time.sleep(0.02)
                    continue
                pending += data
                *complete, pending = pending.split(b"\n")
                self.lines.extend(line.decode("utf-8", "replace") for line in complete)

    def started(self, timeout=30.0):
        """Whether Orca has come to its event loop, listening to the desktop, within `timeout`."""
        return self.wait_for_line(EVENT_LOOP, timeout)

    def why_not_started(self):
        """The last lines Orca wrote itself, where it has not started: its reason, such as another
        Orca of the same user's running, in any session, beside which it will not start."""
        with open(self._output, encoding="utf-8", errors="replace") as output:
            lines = [line.strip() for line in output if line.strip()]
        return " / ".join(lines[-3:]) or "it wrote nothing"

    def wait_for_line(self, pattern, timeout=30.0):
        """Whether a line of the debug file matches `pattern` within `timeout`; no longer than
        Orca runs, once the file's last lines have been read."""
        end = time.time() + timeout
        ended = None
        while time.time() < end:
            if any(pattern.search(line) for line in self.lines):
                return True
            if ended is None and self.process.poll() is not None:
                ended = time.time()
            if ended is not None and time.time() - ended > 0.5:
                return False
            time.sleep(0.05)
        return False

    def utterances(self, start=0):
        """What Orca said since line `start`."""
        return [m.group(1) for m in (SPEECH.search(line) for line in self.lines[start:]) if m]

    def braille(self, start=0):
        """What Orca showed on the braille display since line `start`."""
        return [m.group(1) for m in (BRAILLE.search(line) for line in self.lines[start:]) if m]

    def messages(self, start=0):
        """The messages Orca presented since line `start`: each as it flashed it on the braille
        display, the same text that it speaks when speech is on."""
        return [m.group(1) for m in (MESSAGE.search(line) for line in self.lines[start:]) if m]

    def focus_moves(self, start=0):
        """Where Orca's locus of focus went since line `start`, presented or not ("push button |
        Выход")."""
        return [LOCUS_48.sub(r"\1 | \2", m.group(1))
                for m in (LOCUS.search(line) for line in self.lines[start:]) if m]

    def live_news(self, start=0):
        """The live regions' news Orca presented since line `start`: each message's braille line."""
        news, inside = [], False
        for line in self.lines[start:]:
            if LIVE_START in line:
                inside = True
            elif LIVE_END in line:
                inside = False
            elif inside:
                m = BRAILLE.search(line)
                if m:
                    news.append(m.group(1).strip())
        return news

    def wait_for(self, what, test, start, timeout=15.0, heard=None, did="presented"):
        """Waits until Orca has presented something that passes `test` since line `start`, in what
        `heard(start)` lists (by default its utterances); returns it, or None after a failure.
        Orca `did` it: the messages' verb."""
        heard = heard or self.utterances
        end = time.time() + timeout
        while time.time() < end:
            for said in heard(start):
                if test(said):
                    print(f"ok: {self.who}Orca {did} {what}")
                    return said
            time.sleep(0.05)
        fail(f"{self.who}Orca has not {did} {what}; it {did} last: {heard(start)[-20:]}")
        return None

    def stop(self):
        stop(self.process)
        self._stop.set()
