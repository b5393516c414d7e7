#!/usr/bin/python3
"""Contrast of every text to its background in one shown window of a program.

contrast.py PID WINDOW: finds the program's window at the place of the X window
WINDOW on the accessibility bus, takes a screenshot of the display, and for every
shown label, button, box, field, tab and list item in it that holds text compares
the commonest colour of its place (the background) with the colour farthest from
it in relative luminance (the text); a tool bar's picture buttons are no text. Prints each one's ratio; exits 1 when one is
under 4.5 : 1, or when the window holds no text at all. Fields count when they hold
text; commands that are switched off are left out (they look switched off on
purpose), notices that are switched off are not. Runs with Debian's
/usr/bin/python3 (pyatspi, PIL).
"""
import os
import subprocess
import sys
from collections import Counter

import pyatspi
from PIL import ImageGrab

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessibility import shown_windows  # noqa: E402

LABEL_ROLES = {"label", "static", "heading", "paragraph", "status bar"}
FIELD_ROLES = {"text", "entry", "spin button", "password text"}
COMMAND_ROLES = {"push button", "toggle button", "check box", "radio button", "combo box", "page tab",
                 "menu", "link", "list item", "table cell", "tree item"}
# A window's own parts that hold no text of their own, or hold it in their children.
INSIDE_ONLY = {"combo box"}
INSET = 4  # a control's own frame and focus ring
TOLERANCE = 3  # pixels between the window system's place of a window and the bus's


def luminance(rgb):
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    light, dark = sorted((luminance(a), luminance(b)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


def x_geometry(window_id):
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window_id],
                         capture_output=True, text=True, check=True).stdout
    values = dict(line.split("=", 1) for line in out.split())
    return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def window_at(pid, geometry):
    x, y, width, height = geometry
    for window in shown_windows(pid, 30):
        box = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if all(abs(a - b) <= TOLERANCE for a, b in zip((box.x, box.y, box.width, box.height), geometry)):
            return window
    sys.exit("contrast: no window of process %d at %d,%d %dx%d on the bus" % (pid, x, y, width, height))


def shown_text(node):
    """The text a node shows, or None for nodes without text or left out."""
    role = node.getRoleName()
    state = node.getState()
    if not state.contains(pyatspi.STATE_SHOWING):
        return None
    if role in FIELD_ROLES:
        text = node.queryText()
        return text.getText(0, min(text.characterCount, 40)) or None
    if role in COMMAND_ROLES and not state.contains(pyatspi.STATE_SENSITIVE):
        return None
    if role in LABEL_ROLES | COMMAND_ROLES:
        return node.name.strip() or None
    return None


def texts(node):
    for child in node:
        if child is None:
            continue
        # A tool bar's buttons show pictures, no text: their names are for the ear.
        if child.getRoleName() == "tool bar":
            yield from (n for n in texts(child) if n[0].getRoleName() not in COMMAND_ROLES)
            continue
        text = shown_text(child)
        if text is not None:
            yield child, text
        if child.getRoleName() not in INSIDE_ONLY | FIELD_ROLES:
            yield from texts(child)


def main():
    pid, window_id = int(sys.argv[1]), sys.argv[2]
    window = window_at(pid, x_geometry(window_id))
    shot = ImageGrab.grab(xdisplay=os.environ["DISPLAY"]).convert("RGB")
    low = False
    found = 0
    for node, text in texts(window):
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        inset = 0 if node.getRoleName() in LABEL_ROLES else min(INSET, box.height // 4)
        # The left part of a spin box: its arrows have colours of their own.
        width = box.width * 3 // 5 if node.getRoleName() == "spin button" and box.width < 120 else box.width
        area = shot.crop((box.x + inset, box.y + inset, box.x + width - inset, box.y + box.height - inset))
        colours = Counter(area.getdata())
        if not colours:
            continue
        found += 1
        background = colours.most_common(1)[0][0]
        colour = max(colours, key=lambda c: ratio(c, background))
        value = ratio(colour, background)
        line = "%-12s %-40s background #%02x%02x%02x text #%02x%02x%02x  %.2f : 1" % (
            (node.getRoleName(), text[:40]) + background + colour + (value,))
        print(("  " if value < 4.5 else "") + line)
        low |= value < 4.5
    if not found:
        sys.exit("contrast: no text in the window „%s”" % window.name)
    sys.exit(1 if low else 0)


if __name__ == "__main__":
    main()
