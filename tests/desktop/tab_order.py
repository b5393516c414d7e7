#!/usr/bin/python3
"""The Tab chain of a window as a screen reader follows it, against the reading order.

tab_order.py PID --focused: prints the name of the control that has the keyboard focus.

tab_order.py PID WINDOW: from the control that has the keyboard focus, presses Tab in
the X window WINDOW (xdotool) until the focus comes back round, asking the
accessibility bus each time which control has it. Prints the chain with each
control's place, then each pair Tab takes against the reading order: a control
must come after those above it (overlapping it across) and after those left of it
on its row. Exits 1 on such a pair or when the focus cannot be followed.
Runs with Debian's /usr/bin/python3 (pyatspi).
"""
import os
import subprocess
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


def place(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def reads_before(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    across = ax < bx + bw and bx < ax + aw
    same_row = abs((ay + ah / 2) - (by + bh / 2)) < min(ah, bh) / 2
    return (across and ay + ah / 2 < by) or (same_row and ax + aw / 2 < bx)


def key_of(node, box):
    return (node.getRoleName(), node.name, box)


def main():
    pid, window = int(sys.argv[1]), sys.argv[2]
    if window == "--focused":
        deadline = time.monotonic() + 10
        while (node := focused(pid)) is None and time.monotonic() < deadline:
            time.sleep(0.1)
        print(node.name if node else "")
        return
    chain = []
    seen = set()
    for _ in range(80):
        deadline = time.monotonic() + 10
        node = focused(pid)
        while node is None or (chain and key_of(node, place(node)) == chain[-1][0]):
            if time.monotonic() > deadline:
                sys.exit("tab_order: the focus did not move from „%s”" % (chain[-1][0][1] if chain else "nothing"))
            time.sleep(0.1)
            node = focused(pid)
        box = place(node)
        key = key_of(node, box)
        if key in seen:
            break
        seen.add(key)
        chain.append((key, box))
        subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "Tab"], check=True, timeout=30)
    else:
        sys.exit("tab_order: the focus never came back round")
    boxes = [box for _, box in chain]
    first = next((i for i, b in enumerate(boxes) if not any(reads_before(o, b) for o in boxes)), 0)
    chain = chain[first:] + chain[:first]
    for (role, name, _), box in chain:
        print("%-14s %-45s %s" % (role, name, box))
    faults = ["%s before %s" % (a[0][1] or a[0][0], b[0][1] or b[0][0])
              for i, a in enumerate(chain) for b in chain[i + 1:] if reads_before(b[1], a[1])]
    for fault in faults:
        print("  " + fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
