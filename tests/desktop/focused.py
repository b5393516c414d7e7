#!/usr/bin/python3
"""The control that has the keyboard focus, as a screen reader finds it.

focused.py PID: prints the name of the focused control of the program (frames and
fillers left out), waiting up to 10 seconds for one. Runs with Debian's
/usr/bin/python3 (pyatspi).
"""
import os
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessibility import shown_windows  # noqa: E402

SKIPPED = {"frame", "filler", "window", "dialog"}


def focused(pid):
    for window in shown_windows(pid, 30):
        stack = [window]
        while stack:
            node = stack.pop()
            for child in node:
                if child is None:
                    continue
                state = child.getState()
                if state.contains(pyatspi.STATE_FOCUSED) and child.getRoleName() not in SKIPPED:
                    return child
                if state.contains(pyatspi.STATE_SHOWING):
                    stack.append(child)
    return None


def main():
    pid = int(sys.argv[1])
    deadline = time.monotonic() + 10
    while (node := focused(pid)) is None and time.monotonic() < deadline:
        time.sleep(0.1)
    print(node.name if node else "")


if __name__ == "__main__":
    main()
