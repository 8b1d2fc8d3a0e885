#!/usr/bin/env python3
"""What the Wayland end-to-end tests read from sway and from grim's pictures.

    look.py windows [PID] < TREE.json
        the windows of process PID (of every process without it) in sway's
        tree (swaymsg -t get_tree), one a line: CON_ID X Y WIDTH HEIGHT floating|tiled visible|hidden SHELL TITLE,
        where X, Y, WIDTH and HEIGHT are the window's own area on the screen
        (without the border and title bar sway may draw around it).
    look.py focused < TREE.json
        the CON_ID of the window that has sway's focus; nothing when none has.
    look.py closed WIDTH HEIGHT < EVENTS
        how many windows of WIDTH x HEIGHT closed, in sway's window events
        (swaymsg -m -r -t subscribe '["window"]'): a window that came and went
        between two looks at the tree is still counted.
    look.py changed BEFORE.ppm AFTER.ppm [X Y WIDTH HEIGHT]...
        the smallest rectangle holding every pixel that differs, outside the
        rectangles given, as X Y WIDTH HEIGHT; exit 1 when no pixel differs.
"""
import json
import sys


def windows(tree, pid):
    found = []

    def walk(node):
        if pid in (None, node.get("pid")) and node.get("pid") and node.get("type") in ("con", "floating_con"):
            rect, inner = node["rect"], node["window_rect"]
            found.append(
                "%d %d %d %d %d %s %s %s %s" % (
                    node["id"], rect["x"] + inner["x"], rect["y"] + inner["y"],
                    inner["width"], inner["height"],
                    "floating" if node["type"] == "floating_con" else "tiled",
                    "visible" if node.get("visible") else "hidden",
                    node.get("shell", "-"), node.get("name") or ""))
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            walk(child)

    walk(tree)
    return found


def focused(tree):
    if tree.get("focused") and tree.get("type") in ("con", "floating_con"):
        return tree["id"]
    for child in tree.get("nodes", []) + tree.get("floating_nodes", []):
        found = focused(child)
        if found is not None:
            return found
    return None


def closed(text, width, height):
    count, pos, decoder = 0, 0, json.JSONDecoder()
    while True:
        while pos < len(text) and text[pos].isspace():
            pos += 1
        if pos >= len(text):
            return count
        try:
            event, pos = decoder.raw_decode(text, pos)
        except ValueError:
            return count  # an event still being written
        inner = event.get("container", {}).get("window_rect", {})
        if event.get("change") == "close" and (inner.get("width"), inner.get("height")) == (width, height):
            count += 1


def read_ppm(path):
    """A binary PPM (P6, 8 bits) as (width, height, bytes)."""
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise SystemExit("look.py: %s is not an 8-bit binary PPM" % path)
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:pos + 1 + width * height * 3]


def changed(before_path, after_path, ignored=()):
    w1, h1, before = read_ppm(before_path)
    w2, h2, after = read_ppm(after_path)
    if (w1, h1) != (w2, h2):
        raise SystemExit("look.py: the pictures differ in size")
    stride = w1 * 3
    top = bottom = None
    left, right = w1, -1
    for y in range(h1):
        a = before[y * stride:(y + 1) * stride]
        b = after[y * stride:(y + 1) * stride]
        if a == b:
            continue
        # The row's columns outside the ignored rectangles that cross it.
        hidden = bytearray(w1)
        for ix, iy, iw, ih in ignored:
            if iy <= y < iy + ih:
                for x in range(max(ix, 0), min(ix + iw, w1)):
                    hidden[x] = 1
        xs = [x for x in range(w1) if not hidden[x] and a[x * 3:x * 3 + 3] != b[x * 3:x * 3 + 3]]
        if not xs:
            continue
        top = y if top is None else top
        bottom = y
        left, right = min(left, xs[0]), max(right, xs[-1])
    if top is None:
        return None
    return "%d %d %d %d" % (left, top, right - left + 1, bottom - top + 1)


def main(argv):
    if len(argv) in (2, 3) and argv[1] == "windows":
        pid = int(argv[2]) if len(argv) == 3 else None
        for line in windows(json.load(sys.stdin), pid):
            print(line)
        return 0
    if len(argv) == 2 and argv[1] == "focused":
        found = focused(json.load(sys.stdin))
        if found is not None:
            print(found)
        return 0
    if len(argv) == 4 and argv[1] == "closed":
        print(closed(sys.stdin.read(), int(argv[2]), int(argv[3])))
        return 0
    if len(argv) >= 4 and argv[1] == "changed" and (len(argv) - 4) % 4 == 0:
        numbers = [int(n) for n in argv[4:]]
        ignored = [tuple(numbers[i:i + 4]) for i in range(0, len(numbers), 4)]
        box = changed(argv[2], argv[3], ignored)
        if box is None:
            return 1
        print(box)
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
