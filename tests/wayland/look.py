#!/usr/bin/env python3
"""What the Wayland end-to-end tests read from sway and from grim's pictures.

    look.py windows [PID] < TREE.json
        the windows of process PID (of every process without it) in sway's
        tree (swaymsg -t get_tree), one a line: CON_ID X Y WIDTH HEIGHT floating|tiled visible|hidden SHELL TITLE,
        where X, Y, WIDTH and HEIGHT are the window's own area on the screen
        (without the border and title bar sway may draw around it).
    look.py changed BEFORE.ppm AFTER.ppm
        the smallest rectangle holding every pixel that differs, as
        X Y WIDTH HEIGHT; exit 1 when the pictures are the same.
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


def changed(before_path, after_path):
    w1, h1, before = read_ppm(before_path)
    w2, h2, after = read_ppm(after_path)
    if (w1, h1) != (w2, h2):
        raise SystemExit("look.py: the pictures differ in size")
    stride = w1 * 3
    rows = [y for y in range(h1) if before[y * stride:(y + 1) * stride] != after[y * stride:(y + 1) * stride]]
    if not rows:
        return None
    left, right = w1, -1
    for y in rows:
        a = before[y * stride:(y + 1) * stride]
        b = after[y * stride:(y + 1) * stride]
        x = 0
        while a[x * 3:x * 3 + 3] == b[x * 3:x * 3 + 3]:
            x += 1
        left = min(left, x)
        x = w1 - 1
        while a[x * 3:x * 3 + 3] == b[x * 3:x * 3 + 3]:
            x -= 1
        right = max(right, x)
    return "%d %d %d %d" % (left, rows[0], right - left + 1, rows[-1] - rows[0] + 1)


def main(argv):
    if len(argv) in (2, 3) and argv[1] == "windows":
        pid = int(argv[2]) if len(argv) == 3 else None
        for line in windows(json.load(sys.stdin), pid):
            print(line)
        return 0
    if len(argv) == 4 and argv[1] == "changed":
        box = changed(argv[2], argv[3])
        if box is None:
            return 1
        print(box)
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
