#!/usr/bin/python3
"""Contrast of text to its background in the shown controls of one program's windows.

contrast.py PID: finds the shown text fields and spin boxes of the program through
the accessibility bus, takes a screenshot of the display, and in each field compares
its commonest colour (the background) with the colour farthest from it in relative
luminance (the text). Prints each field's ratio; exits 1 when one is under 4.5 : 1.
Every field must hold text.

contrast.py PID WINDOW: the same in the one shown window named WINDOW (which must lie
on top), for its fields that hold text and for its enabled check boxes, radio
buttons and buttons (their caption, right of a box or picture).
Runs with Debian's /usr/bin/python3 (pyatspi, PIL).
"""
import os
import sys
from collections import Counter

import pyatspi
from PIL import ImageGrab

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessibility import shown_windows, walk  # noqa: E402

FIELD_ROLES = {"text", "entry", "spin button"}
CAPTION_ROLES = {"check box", "radio button", "push button", "toggle button"}
INSET = 4  # the field's own frame and focus ring
BOX = 24  # a check box's box, a button's picture


def luminance(rgb):
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    light, dark = sorted((luminance(a), luminance(b)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


def has_text(node):
    try:
        return node.queryText().characterCount > 0
    except NotImplementedError:
        return False


def areas(pid, window_name):
    for window in shown_windows(pid, 30):
        if window_name is not None and window.name != window_name:
            continue
        for node in walk(window):
            role, state = node.getRoleName(), node.getState()
            if not state.contains(pyatspi.STATE_SHOWING):
                continue
            box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if role in FIELD_ROLES and (window_name is None or has_text(node)):
                # The left part of a spin box: its arrows have colours of their own.
                width = box.width * 3 // 5 if box.width < 120 else box.width
                yield node.name, (box.x + INSET, box.y + INSET, box.x + width - INSET, box.y + box.height - INSET)
            elif window_name is not None and role in CAPTION_ROLES and node.name and \
                    state.contains(pyatspi.STATE_ENABLED) and box.width > BOX + 2 * INSET:
                yield node.name, (box.x + BOX, box.y + INSET, box.x + box.width - INSET, box.y + box.height - INSET)


def main():
    pid = int(sys.argv[1])
    window_name = sys.argv[2] if len(sys.argv) > 2 else None
    found = list(areas(pid, window_name))
    if not found:
        sys.exit("contrast: nothing shown to measure")
    shot = ImageGrab.grab(xdisplay=os.environ["DISPLAY"]).convert("RGB")
    low = False
    for name, area_box in found:
        colours = Counter(shot.crop(area_box).getdata())
        background = colours.most_common(1)[0][0]
        text = max(colours, key=lambda c: ratio(c, background))
        value = ratio(text, background)
        print("%-45s background #%02x%02x%02x text #%02x%02x%02x  %.1f : 1" % ((name,) + background + text + (value,)))
        low |= value < 4.5
    sys.exit(1 if low else 0)


if __name__ == "__main__":
    main()
