#!/usr/bin/python3
"""Whether the text in named fields of one program is shown whole.

text_whole.py PID NAME...: finds each shown text field called NAME through the
accessibility bus, takes a screenshot of the display, and in each field looks for the
dark pixels of its text between the field's one-pixel frame. A glyph cut by the field
(the accent of "Ś", the tail of "g") leaves ink on the first or the last row inside
the frame; text shown whole keeps a row clear there. Prints each field's rows of ink;
exits 1 when a field is cut, holds no text or is not found. Runs with Debian's
/usr/bin/python3 (pyatspi, PIL).
"""
import os
import sys

import pyatspi
from PIL import ImageGrab

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessibility import shown_windows, walk  # noqa: E402

FRAME = 1
DARK = 96  # the black text; the frame and the field's grey are far lighter


def main():
    pid, names = int(sys.argv[1]), sys.argv[2:]
    boxes = {}
    for window in shown_windows(pid, 30):
        for node in walk(window):
            if node.getRoleName() == "text" and node.name in names and node.getState().contains(pyatspi.STATE_SHOWING):
                boxes[node.name] = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    shot = ImageGrab.grab(xdisplay=os.environ["DISPLAY"]).convert("L")
    faults = []
    for name in names:
        box = boxes.get(name)
        if box is None:
            faults.append("no shown field „%s”" % name)
            continue
        first, last = FRAME, box.height - 1 - FRAME
        ink = [row for row in range(first, last + 1)
               if any(shot.getpixel((box.x + x, box.y + row)) < DARK for x in range(FRAME + 1, box.width - FRAME - 1))]
        print("%-20s %dx%d, rows %d-%d inside the frame, ink on rows %s"
              % (name, box.width, box.height, first, last, "%d-%d" % (ink[0], ink[-1]) if ink else "none"))
        if not ink:
            faults.append("„%s” shows no text" % name)
        elif ink[0] == first or ink[-1] == last:
            faults.append("„%s” cuts its text at the %s" % (name, "top" if ink[0] == first else "bottom"))
    for fault in faults:
        print("  " + fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
