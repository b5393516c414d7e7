#!/usr/bin/python3
"""What a screen reader finds in the shown windows of one program.

accessibility.py PID [SECONDS [TEXT...]]: waits until the program with this process id is on
the accessibility bus with a shown window, then walks the tree of every shown
window and prints, per window, its role and name, the number of controls that take
input, how many of them have no name and how many buttons take no focus, then one
line per fault. Exits 1 when a window is a nameless filler, a control that takes
input has no name or no proper role, a combo box has no label, or a button takes no
focus, or when nothing shown in the windows says a TEXT (the text of a message box,
for example), or something shown says a TEXT written as !TEXT.
Runs with Debian's /usr/bin/python3, where pyatspi is.
"""
import sys
import time

import pyatspi

# Roles of controls that take input from the user.
INPUT_ROLES = {
    "push button", "toggle button", "check box", "radio button", "text", "entry",
    "password text", "spin button", "combo box", "list", "list box", "table",
    "tree table", "tree", "slider", "calendar", "date editor", "link", "page tab list",
}
# A message box's text takes the focus so that it can be read and copied.
READ_ROLES = {"label"}
WINDOW_ROLES = {"frame", "dialog", "alert", "window"}
BUTTON_ROLES = {"push button", "toggle button"}
# Parts of a control that the control itself answers for: cells, headers, scroll bars.
PART_ROLES = {"list item", "table cell", "table column header", "table row header",
              "column header", "row header", "scroll bar", "menu item", "menu", "menu bar"}


def shown_windows(pid, limit):
    deadline = time.monotonic() + limit
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is None or app.get_process_id() != pid:
                    continue
                windows = [w for w in app if w is not None and w.getState().contains(pyatspi.STATE_SHOWING)]
            except Exception:
                continue
            if windows:
                return windows
        if time.monotonic() > deadline:
            sys.exit("accessibility: no shown window of process %d on the bus" % pid)
        time.sleep(0.2)


def walk(node):
    for child in node:
        if child is None:
            continue
        yield child
        # A combo box answers for its own drop-down list.
        if child.getRoleName() not in PART_ROLES and child.getRoleName() != "combo box":
            yield from walk(child)


def labelled(node):
    """A combo box says its chosen item as its name; its label comes as a relation."""
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets() > 0:
            return True
    return False


def check(window):
    faults = []
    role, name = window.getRoleName(), window.name
    if role not in WINDOW_ROLES:
        faults.append("the window „%s” has the role %s" % (name, role))
    if not name:
        faults.append("a %s without a name" % role)
    inputs = unnamed = unfocusable = 0
    for node in walk(window):
        node_role = node.getRoleName()
        state = node.getState()
        focusable = state.contains(pyatspi.STATE_FOCUSABLE)
        takes_input = node_role in INPUT_ROLES or (focusable and node_role not in PART_ROLES)
        if not takes_input:
            continue
        inputs += 1
        where = "%s „%s”" % (node_role, node.name)
        # A combo box's name is its chosen item: only a label names what it chooses.
        if (not node.name or node_role == "combo box") and not labelled(node):
            unnamed += 1
            faults.append("%s without a name (in %s „%s”)" % (node_role, node.parent.getRoleName(), node.parent.name))
        if node_role not in INPUT_ROLES | READ_ROLES:
            faults.append("%s takes input without a proper role" % where)
        if node_role in BUTTON_ROLES and not focusable:
            unfocusable += 1
            faults.append("%s takes no focus" % where)
    print("%s „%s”: %d controls take input, %d without a name, %d buttons without focus"
          % (role, name, inputs, unnamed, unfocusable))
    return faults


def main():
    pid = int(sys.argv[1])
    limit = float(sys.argv[2]) if len(sys.argv) > 2 else 30
    texts = sys.argv[3:]
    faults = []
    windows = shown_windows(pid, limit)
    for window in windows:
        faults += check(window)
    names = {node.name for window in windows for node in walk(window)
             if node.getState().contains(pyatspi.STATE_SHOWING)}
    for text in texts:
        if text.startswith("!") and text[1:] in names:
            faults.append("something says „%s”" % text[1:])
        elif not text.startswith("!") and text not in names:
            faults.append("nothing says „%s”" % text)
    for fault in faults:
        print("  " + fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
