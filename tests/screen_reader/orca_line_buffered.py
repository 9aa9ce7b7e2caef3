"""Starts Orca with its debug file line-buffered, so that a test can follow the file as Orca
writes it: Orca opens the file it is given with the default block buffering.
Usage: orca_line_buffered.py ORCA-ARGUMENT..."""

import builtins
import runpy
import sys

debug_file = sys.argv[sys.argv.index("--debug-file") + 1]
plain_open = builtins.open


def line_buffered_open(file, mode="r", *args, **kwargs):
    if file == debug_file and "w" in mode:
        kwargs["buffering"] = 1
    return plain_open(file, mode, *args, **kwargs)


builtins.open = line_buffered_open
sys.argv = ["orca"] + sys.argv[1:]
del sys.path[0]  # this folder: Orca's own modules are to be found, not the tests' ones
runpy.run_path("/usr/bin/orca", run_name="__main__")
