#!/usr/bin/python3
"""A small AT-SPI client for the accessibility tests, on plain D-Bus calls
(python3-dbus): it asks the session bus for the accessibility bus, finds the
program among the applications the registry lists and reads or acts on its
windows the way a screen reader does. pyatspi is not used: its client can
block inside a call while an event arrives.

  atspi_client.py [--app NAME] COMMAND ARGS...

  bus                         starts the accessibility bus, prints its address
  windows                     lists the program's top-level windows
  tree [WINDOW]               prints the tree (role, name, states, value)
  check [WINDOW]              every showing child of the window has a role and
                              a name; no two children share a name; prints the
                              number of controls
  press WINDOW NAME           the child's default action (press, toggle, ...)
  item NAME                   presses the entry NAME of the open menu
  row WINDOW NAME             selects the first row NAME of a list of the window
                              (the row's action, as a click selects it)
  focus-row WINDOW NAME       the same through the Component's grabFocus, which
                              also gives the list the keyboard's focus
  wait-row WINDOW NAME STATE  waits until the first row NAME has the state
  state WINDOW NAME           prints the child's states, one per line
  value WINDOW NAME           prints the child's value (current, or its text)
  wait-state WINDOW NAME STATE [yes|no]  waits until the child has (or has
                              not) the state
  wait-value WINDOW NAME VALUE           waits until the child's value is VALUE
  wait-window WINDOW          waits until such a window shows
  wait-gone WINDOW            waits until no such window shows

WINDOW: "main" (the program's frame), "dialog", "alert" or "menu": the
showing top-level window of that role (the last one opened when several
show); "dialog2": the second showing dialog (one opened from a dialog). Waits give up after $A11Y_TIMEOUT seconds (20) and exit 1.
"""
import os
import sys
import time

import dbus

ACCESSIBLE = "org.a11y.atspi.Accessible"
ACTION = "org.a11y.atspi.Action"
COMPONENT = "org.a11y.atspi.Component"
VALUE = "org.a11y.atspi.Value"
PROPS = "org.freedesktop.DBus.Properties"
REGISTRY = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")

# AtspiStateType, by bit.
STATES = [
    "invalid", "active", "armed", "busy", "checked", "collapsed", "defunct", "editable",
    "enabled", "expandable", "expanded", "focusable", "focused", "has-tooltip", "horizontal",
    "iconified", "modal", "multi-line", "multiselectable", "opaque", "pressed", "resizable",
    "selectable", "selected", "sensitive", "showing", "single-line", "stale", "transient",
    "vertical", "visible", "manages-descendants", "indeterminate", "required", "truncated",
    "animated", "invalid-entry", "supports-autocompletion", "selectable-text", "is-default",
    "visited", "checkable", "has-popup", "read-only",
]
WINDOW_ROLES = {
    "main": ("frame", "window"),
    "dialog": ("dialog",),
    "alert": ("alert", "alert message"),
    "menu": ("popup menu", "menu"),
}
TIMEOUT = float(os.environ.get("A11Y_TIMEOUT", "20"))


class Fail(Exception):
    pass


def a11y_bus():
    session = dbus.SessionBus()
    launcher = session.get_object("org.a11y.Bus", "/org/a11y/bus")
    address = str(dbus.Interface(launcher, "org.a11y.Bus").GetAddress())
    return address, dbus.bus.BusConnection(address)


class Node:
    def __init__(self, bus, ref):
        self.bus = bus
        self.dest, self.path = str(ref[0]), str(ref[1])
        self.obj = bus.get_object(self.dest, self.path, introspect=False)

    def _iface(self, name):
        return dbus.Interface(self.obj, name)

    def prop(self, iface, name):
        return self._iface(PROPS).Get(iface, name)

    @property
    def name(self):
        return str(self.prop(ACCESSIBLE, "Name"))

    @property
    def role(self):
        return str(self._iface(ACCESSIBLE).GetRoleName())

    def children(self):
        return [Node(self.bus, ref) for ref in self._iface(ACCESSIBLE).GetChildren()]

    def states(self):
        words = self._iface(ACCESSIBLE).GetState()
        bits = int(words[0]) | (int(words[1]) << 32)
        return {s for i, s in enumerate(STATES) if bits & (1 << i)}

    def interfaces(self):
        return [str(i) for i in self._iface(ACCESSIBLE).GetInterfaces()]

    def value(self):
        """The number of the Value interface, else the description (where a
        control without a number tells what it shows)."""
        if VALUE in self.interfaces():
            v = float(self.prop(VALUE, "CurrentValue"))
            return str(int(v)) if v == int(v) else str(v)
        return str(self.prop(ACCESSIBLE, "Description"))

    def value_range(self):
        if VALUE not in self.interfaces():
            return None
        return float(self.prop(VALUE, "MinimumValue")), float(self.prop(VALUE, "MaximumValue"))

    def actions(self):
        if ACTION not in self.interfaces():
            return []
        return [str(a[0]) for a in self._iface(ACTION).GetActions()]

    def do_default_action(self):
        """The first action the object offers (press, toggle, open the menu):
        the one a screen reader's "activate" runs."""
        actions = self.actions()
        if not actions:
            raise Fail(f'{self.role} "{self.name}" offers no action now')
        if not self._iface(ACTION).DoAction(0):
            raise Fail(f'{self.role} "{self.name}" refused its action "{actions[0]}"')


def application(bus, app_name):
    root = Node(bus, REGISTRY)
    for app in root.children():
        try:
            if app.name == app_name:
                return app
        except dbus.DBusException:
            continue  # an application that went away meanwhile
    return None


def window(bus, app_name, which):
    """The last showing window of the role; with a number after the role
    ("dialog2"), the showing window of that place (a dialog opened from a
    dialog), None while fewer show."""
    app = application(bus, app_name)
    if app is None:
        return None
    place = which.lstrip("abcdefghijklmnopqrstuvwxyz")
    roles = WINDOW_ROLES[which[:len(which) - len(place)]]
    showing = [w for w in app.children() if w.role in roles and "showing" in w.states()]
    if place:
        return showing[int(place) - 1] if len(showing) >= int(place) else None
    return showing[-1] if showing else None


def child(win, name):
    for c in win.children():
        if c.name == name:
            return c
    raise Fail(f"no child named \"{name}\" in the {win.role} \"{win.name}\"; it has: "
               + ", ".join(f'"{c.name}"' for c in win.children()))


def row(win, name):
    """The first row NAME of the window's lists."""
    lists = [c for c in win.children() if c.role == "list"]
    for lst in lists:
        for r in lst.children():
            if r.name == name:
                return r
    raise Fail(f"no row named \"{name}\" in the lists of the {win.role} \"{win.name}\"; rows: "
               + ", ".join(f'"{r.name}"' for lst in lists for r in lst.children()))


def wait(what, probe):
    deadline = time.monotonic() + TIMEOUT
    last = None
    while True:
        try:
            result = probe()
            if result:
                return result
        except (Fail, dbus.DBusException) as e:
            last = e
        if time.monotonic() > deadline:
            raise Fail(f"waited {TIMEOUT:g}s for {what}" + (f" ({last})" if last else ""))
        time.sleep(0.05)


def need_window(bus, app_name, which):
    return wait(f"a showing {which} window", lambda: window(bus, app_name, which))


def describe(node):
    states = node.states()
    shown = sorted(s for s in states if s in (
        "checked", "selected", "expanded", "collapsed", "focused", "showing", "enabled",
        "checkable", "has-popup", "expandable"))
    value = node.value()
    text = f'{node.role} "{node.name}" [{" ".join(shown)}]'
    if value:
        text += f" value={value}"
    return text


def print_tree(node, depth=0):
    print("  " * depth + describe(node))
    for c in node.children():
        print_tree(c, depth + 1)


def check(win):
    """The rules every window keeps; returns the number of controls."""
    problems = []
    seen = {}
    kids = win.children()
    for c in kids:
        role, name = c.role, c.name
        if role in ("unknown", "invalid", "filler", ""):
            problems.append(f'a child with role "{role}" named "{name}"')
        if not name.strip():
            problems.append(f"a {role} without a name")
        if name in seen:
            problems.append(f'two children named "{name}" ({seen[name]}, {role})')
        seen[name] = role
        rng = c.value_range()
        if rng is not None and not rng[0] <= float(c.prop(VALUE, "CurrentValue")) <= rng[1]:
            problems.append(f'"{name}" has a value outside {rng}')
    if problems:
        raise Fail(f'{win.role} "{win.name}": ' + "; ".join(problems))
    return len(kids)


def main(argv):
    app_name = "vantor"
    if len(argv) > 2 and argv[1] == "--app":
        app_name, argv = argv[2], [argv[0]] + argv[3:]
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    command, args = argv[1], argv[2:]
    address, bus = a11y_bus()
    if command == "bus":
        print(address)
        return 0
    if command == "wait-window":
        need_window(bus, app_name, args[0])
        return 0
    if command == "windows":
        app = application(bus, app_name)
        for w in app.children() if app is not None else []:
            print(describe(w))
        return 0
    if command == "wait-gone":
        wait(f"no showing {args[0]} window", lambda: window(bus, app_name, args[0]) is None)
        return 0
    if command == "item":
        menu = need_window(bus, app_name, "menu")
        wait(f'the entry "{args[0]}"', lambda: child(menu, args[0])).do_default_action()
        return 0
    win = need_window(bus, app_name, args[0] if args else "main")
    if command == "tree":
        print_tree(win)
    elif command == "check":
        print(check(win))
    elif command == "press":
        child(win, args[1]).do_default_action()
    elif command == "row":
        row(win, args[1]).do_default_action()
    elif command == "focus-row":
        if not row(win, args[1])._iface(COMPONENT).GrabFocus():
            raise Fail(f'the row "{args[1]}" refused grabFocus')
    elif command == "wait-row":
        wait(f'the row "{args[1]}" {args[2]}', lambda: args[2] in row(win, args[1]).states())
    elif command == "state":
        print("\n".join(sorted(child(win, args[1]).states())))
    elif command == "value":
        print(child(win, args[1]).value())
    elif command == "wait-state":
        want = len(args) < 4 or args[3] == "yes"
        wait(f'"{args[1]}" {"" if want else "not "}{args[2]}',
             lambda: (args[2] in child(win, args[1]).states()) == want)
    elif command == "wait-value":
        wait(f'"{args[1]}" to have the value {args[2]}',
             lambda: child(win, args[1]).value() == args[2])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except Fail as e:
        print(f"atspi_client: {e}", file=sys.stderr)
        sys.exit(1)
