"""What the Python end-to-end checks share: counting failed checks and saying how they went."""

import sys

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message)


def check(what, condition):
    if condition:
        print("ok:", what)
    else:
        fail(what)


def finish(message):
    """Says `message` when every check passed, and ends with the status to match."""
    print(message if not failures else f"{len(failures)} checks failed")
    sys.exit(1 if failures else 0)
