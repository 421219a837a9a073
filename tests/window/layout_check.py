#!/usr/bin/env python3
"""Checks a screenshot against the layout it was drawn from (home_shots --layout).

usage: layout_check.py SHOT.png LAYOUT.json
- no shown label's text is wider than its rect, or taller than the renderer allows (1.25x);
- no dialog title (a label named ...Title) is overlapped by an item tile;
- every item tile (Cloth1, Glasses2, ..., Room1Wall20, Food1..7) shows a picture:
  more than a few colours inside its rect in the PNG, and some in its middle (where a
  locked tile without its picture is flat grey);
- the duck, table, bed and present (when shown) project inside the 3D view.
"""
import json
import re
import sys

from png_check import read_png

TILE = re.compile(r"^(Cloth|Glasses|Hat|Bag|Room1Wall|Food)\d+$")
CANVAS_W, CANVAS_H = 1080.0, 1920.0


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def colours(image, rect, part=(0.18, 0.18, 0.82, 0.82)):
    """Colours (4 bits a channel) inside `part` of the rect (fractions x0, y0, x1, y1); by
    default inside the tile's rounded edge and shadow."""
    width, height, bpp, rows = image
    scale = min(width / CANVAS_W, height / CANVAS_H)
    ox, oy = (width - CANVAS_W * scale) / 2, (height - CANVAS_H * scale) / 2
    x0 = int(ox + (rect[0] + rect[2] * part[0]) * scale)
    x1 = int(ox + (rect[0] + rect[2] * part[2]) * scale)
    y0 = int(oy + (rect[1] + rect[3] * part[1]) * scale)
    y1 = int(oy + (rect[1] + rect[3] * part[3]) * scale)
    seen = set()
    for y in range(max(y0, 0), min(y1, height)):
        row = rows[y]
        for x in range(max(x0, 0), min(x1, width)):
            p = x * bpp
            seen.add((row[p] >> 4, row[p + 1] >> 4, row[p + 2] >> 4))
    return len(seen)


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    image = read_png(argv[1])
    with open(argv[2]) as f:
        layout = json.load(f)
    problems = []
    ui = layout["ui"]
    for e in ui:
        if "text" not in e or not e.get("visible", True):
            continue
        w, h = e["textSize"]
        rw, rh = e["rect"][2], e["rect"][3]
        if w > rw + 1 or h > rh * 1.25 + 1:
            problems.append(f'label {e["name"]} "{e["text"]}" is {w}x{h}, its rect {rw:.0f}x{rh:.0f}')
    tiles = [e for e in ui if TILE.match(e["name"])]
    for title in (e for e in ui if e["name"].endswith("Title")):
        for t in tiles:
            if overlaps(title["rect"], t["rect"]):
                problems.append(f'title {title["name"]} is covered by {t["name"]}')
    for t in tiles:
        n = colours(image, t["rect"])
        # The left middle, clear of the lock's badge and the price: a lock alone is not a picture.
        middle = colours(image, t["rect"], (0.1, 0.3, 0.6, 0.62))
        if n < 6 or middle < 3:
            problems.append(f'tile {t["name"]} shows no picture ({n} colours, {middle} in its middle)')
    for name in ("Duck", "Table", "Bed", "Present"):
        if name not in layout["room"]:
            if name != "Present":
                problems.append(f"{name} is not in the room")
            continue
        x0, y0, x1, y1 = layout["room"][name]["ndc"]
        if x0 < -1 or y0 < -1 or x1 > 1 or y1 > 1:
            problems.append(f"{name} reaches out of the view: x {x0:.2f}..{x1:.2f}, y {y0:.2f}..{y1:.2f}")
    for p in problems:
        print(f"{argv[1]}: {p}")
    print(f"{argv[1]}: {len(ui)} UI rects, {len(tiles)} tiles, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
