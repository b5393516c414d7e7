#!/usr/bin/python3
"""The keyboard focus seen on the screen, from the moment a window opens.

focus_frame.py PID WINDOW: takes a screenshot with the control the program's window
opened with focused, presses Tab, takes another, and so on round the Tab chain of
the X window WINDOW (at most 12 stops). Each focused control must show a frame: at
least 2 rows of pixels, down the middle of its top half, that change by at least
3 : 1 when the focus moves on. Prints one line per control; exits 1 when no control
has the focus as the window opens or one shows no frame. Runs with Debian's
/usr/bin/python3 (pyatspi, PIL).
"""
import os
import subprocess
import sys
import time

import pyatspi
from PIL import ImageGrab

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from contrast import ratio  # noqa: E402
from focused import focused  # noqa: E402

STOPS = 12


def place(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def shot():
    return ImageGrab.grab(xdisplay=os.environ["DISPLAY"]).convert("RGB")


def strong_rows(framed, plain, box):
    x0, y0, width, height = box
    x = x0 + width // 2
    longest = run = 0
    for y in range(y0, y0 + height // 2):
        run = run + 1 if ratio(framed.getpixel((x, y)), plain.getpixel((x, y))) >= 3 else 0
        longest = max(longest, run)
    return longest


def next_focus(pid, before):
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        node = focused(pid)
        if node is not None and place(node) != before:
            time.sleep(0.3)  # the frame follows the focus
            return node
        time.sleep(0.1)
    return None


def main():
    pid, window = int(sys.argv[1]), sys.argv[2]
    node = focused(pid)
    if node is None:
        sys.exit("focus_frame: no control has the focus as the window opens")
    seen = []
    faults = 0
    framed = shot()
    for _ in range(STOPS):
        box, name = place(node), "%s „%s”" % (node.getRoleName(), node.name)
        if box in seen:
            break
        seen.append(box)
        subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "Tab"], check=True)
        node = next_focus(pid, box)
        if node is None:
            sys.exit("focus_frame: Tab moved the focus nowhere from %s" % name)
        plain = shot()
        rows = strong_rows(framed, plain, box)
        print("%s%-40s frame rows at 3 : 1: %d" % ("  " if rows < 2 else "", name, rows))
        faults += rows < 2
        framed = plain
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
