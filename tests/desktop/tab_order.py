#!/usr/bin/python3
"""The Tab chain of one window as a screen reader follows it, against its on-screen order.

tab_order.py PID WINDOW_ID: presses Tab in the X window (with xdotool) until the focus
comes back to the control it started on, reading after each press the focused control
and its place on the screen through the accessibility bus. Prints the chain, one
control a line, then one line per pair the chain gives against the reading order:
rows from the top, left to right within a row, and a control above and left of
another before it (so a column of commands comes after the fields beside it).
Exits 1 on such a pair, or when Tab does not lead on from a control (a text that
takes Tab as a character holds the keyboard) or the chain does not close.
Runs with Debian's /usr/bin/python3 (pyatspi).
"""
import os
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessibility import PART_ROLES, WINDOW_ROLES, shown_windows, walk  # noqa: E402

LONGEST_CHAIN = 60
INNER_STOPS = 50
SKIPPED = {"frame", "filler", "window", "dialog", "panel"}


class Stop:
    def __init__(self, node):
        self.node = node
        self.name = node.name
        self.role = node.getRoleName()
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.left, self.top, self.width, self.height = box.x, box.y, box.width, box.height

    @property
    def key(self):
        return (self.name, self.role, self.left, self.top, self.width, self.height)

    @property
    def right(self):
        return self.left + self.width

    @property
    def bottom(self):
        return self.top + self.height

    @property
    def middle(self):
        return (self.left + self.width / 2, self.top + self.height / 2)

    def __str__(self):
        return "%s „%s” at %d,%d %dx%d" % (self.role, self.name, self.left, self.top, self.width, self.height)


def reads_before(a, b):
    """Whether a user reading the window meets a before b."""
    across = a.left < b.right and b.left < a.right
    same_row = abs(a.middle[1] - b.middle[1]) < min(a.height, b.height) / 2
    above_left = a.right <= b.left and a.bottom <= b.top
    return (across and a.middle[1] < b.top) or (same_row and a.middle[0] < b.left) or above_left


def candidates(pid):
    """Every shown node of the program's windows but frames and panels."""
    found = []
    for window in shown_windows(pid, 30):
        for node in walk(window):
            state = node.getState()
            if state.contains(pyatspi.STATE_SHOWING) and node.getRoleName() not in SKIPPED:
                found.append(node)
    return found


def focused(nodes):
    for node in nodes:
        try:
            # A list's current item says it is focused whether or not the list is.
            if node.getRoleName() not in PART_ROLES and node.getState().contains(pyatspi.STATE_FOCUSED):
                return Stop(node)
        except Exception:
            continue
    return None


def wait_focus(pid, other, limit=5):
    """The focused control once it is not other; the tree is read again each time,
    as windows may show or hide controls."""
    deadline = time.monotonic() + limit
    stop = None
    while time.monotonic() < deadline:
        stop = focused(candidates(pid))
        if stop is not None and (other is None or stop.key != other.key):
            return stop
        time.sleep(0.1)
    return stop


def alone(stop):
    """Whether the stop is the only control of its window that takes the focus."""
    window = stop.node
    while window.getRoleName() not in WINDOW_ROLES and window.parent is not None:
        window = window.parent
    for node in walk(window):
        state = node.getState()
        if (node.getRoleName() not in PART_ROLES | SKIPPED and state.contains(pyatspi.STATE_FOCUSABLE)
                and state.contains(pyatspi.STATE_ENABLED) and state.contains(pyatspi.STATE_SHOWING)
                and Stop(node).key != stop.key):
            return False
    return True


def press(window, *keys):
    """The keys typed into the window, given the keyboard focus first."""
    typing = ["key", *keys] if keys else []
    subprocess.run(["xdotool", "windowraise", window, "windowfocus", "--sync", window, *typing], check=True, timeout=30)


def main():
    pid, window = int(sys.argv[1]), sys.argv[2]
    press(window)
    first = wait_focus(pid, None)
    if first is None:
        sys.exit("tab order: nothing has the focus")
    chain, inner = [first], {}
    while len(chain) <= LONGEST_CHAIN:
        press(window, "Tab")
        stop = wait_focus(pid, chain[-1], 3)
        # A date field's parts take Tab in turn before it leads on; a text that
        # takes Tab as a character never leads on.
        presses = 0
        while stop is not None and stop.key == chain[-1].key and presses < INNER_STOPS and not alone(stop):
            presses += 1
            press(window, "Tab")
            stop = wait_focus(pid, chain[-1], 0.5)
        if stop is None or stop.key == chain[-1].key:
            if stop is not None and alone(stop):
                break  # the window's only stop
            sys.exit("tab order: Tab does not lead on from %s" % chain[-1])
        if presses:
            inner[chain[-1].key] = presses
        if stop.key == first.key:
            break
        chain.append(stop)
    else:
        sys.exit("tab order: the chain does not come back to %s" % first)

    # The chain is a ring: it reads from the control that nothing reads before.
    start = next((i for i, s in enumerate(chain) if not any(reads_before(o, s) for o in chain)), 0)
    chain = chain[start:] + chain[:start]
    for stop in chain:
        print(stop, *(["(Tab moves %d times inside it)" % inner[stop.key]] if stop.key in inner else []))
    faults = ["%s before %s" % (chain[i].name, chain[j].name)
              for i in range(len(chain)) for j in range(i + 1, len(chain)) if reads_before(chain[j], chain[i])]
    for fault in faults:
        print("  " + fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
