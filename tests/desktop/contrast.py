#!/usr/bin/python3
"""Contrast of text to its background in every shown field of one program's windows.

contrast.py PID: finds the shown text fields and spin boxes of the program through
the accessibility bus, takes a screenshot of the display, and in each field compares
its commonest colour (the background) with the colour farthest from it in relative
luminance (the text). Prints each field's ratio; exits 1 when one is under 4.5 : 1.
Every field must hold text. Runs with Debian's /usr/bin/python3 (pyatspi, PIL).
"""
import os
import sys
from collections import Counter

import pyatspi
from PIL import ImageGrab

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessibility import shown_windows, walk  # noqa: E402

FIELD_ROLES = {"text", "entry", "spin button"}
INSET = 4  # the field's own frame and focus ring


def luminance(rgb):
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    light, dark = sorted((luminance(a), luminance(b)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


def main():
    pid = int(sys.argv[1])
    fields = []
    for window in shown_windows(pid, 30):
        for node in walk(window):
            if node.getRoleName() in FIELD_ROLES and node.getState().contains(pyatspi.STATE_SHOWING):
                box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                fields.append((node.name, box))
    if not fields:
        sys.exit("contrast: no shown field")
    shot = ImageGrab.grab(xdisplay=os.environ["DISPLAY"]).convert("RGB")
    low = False
    for name, box in fields:
        # The left part of a spin box: its arrows have colours of their own.
        width = box.width * 3 // 5 if box.width < 120 else box.width
        area = shot.crop((box.x + INSET, box.y + INSET, box.x + width - INSET, box.y + box.height - INSET))
        colours = Counter(area.getdata())
        background = colours.most_common(1)[0][0]
        text = max(colours, key=lambda c: ratio(c, background))
        value = ratio(text, background)
        print("%-45s background #%02x%02x%02x text #%02x%02x%02x  %.1f : 1" % ((name,) + background + text + (value,)))
        low |= value < 4.5
    sys.exit(1 if low else 0)


if __name__ == "__main__":
    main()
