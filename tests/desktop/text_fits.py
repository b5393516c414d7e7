#!/usr/bin/python3
"""Whether the text fields of a program show a whole line of their font.

text_fits.py PID: for every shown text field that holds text, compares the height of
its first character's line (the font's full height, accents and descenders included,
as the accessibility bus gives it) with the field's inside, its frame taken off.
Prints both; exits 1 when a line is taller. Runs with Debian's /usr/bin/python3.
"""
import os
import sys

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessibility import shown_windows, walk  # noqa: E402

FRAME = 2  # each side


def main():
    pid = int(sys.argv[1])
    tall = checked = 0
    for window in shown_windows(pid, 30):
        for node in walk(window):
            if node.getRoleName() not in {"text", "entry"} or not node.getState().contains(pyatspi.STATE_SHOWING):
                continue
            text = node.queryText()
            if text.characterCount == 0:
                continue
            field = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            line = text.getCharacterExtents(0, pyatspi.DESKTOP_COORDS)[3]
            inside = field.height - 2 * FRAME
            print("%-30s line %d px, inside %d px" % (node.name, line, inside))
            checked += 1
            tall += line > inside
    if not checked:
        sys.exit("text_fits: no field holds text")
    sys.exit(1 if tall else 0)


if __name__ == "__main__":
    main()
