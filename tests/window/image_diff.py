#!/usr/bin/env python3
"""Compares two screenshots pixel by pixel.

usage: image_diff.py A.png B.png [--same | --differ]
--same (default): passes when at least 95 % of the pixels are identical and no
channel differs by more than 2 but on at most 0.01 % of them. (Rounding: the UI
layer keeps premultiplied 8-bit colours, one or two off over translucent panels;
a ground shadow drawn with the room's layer may miss the edge pixel of something
moving that touches it.) A stale layer differs over whole objects. --differ: passes when more than 1 % of the
pixels differ by more than 8 (the two pictures show different states).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_check import read_png  # noqa: E402


def compare(a, b):
    """(largest channel difference, shares of the pixels identical, off by more than 8, off by more than 2)."""
    wa, ha, bpa, rows_a = a
    wb, hb, bpb, rows_b = b
    if (wa, ha) != (wb, hb):
        raise ValueError(f"sizes differ: {wa}x{ha} against {wb}x{hb}")
    worst, same, far, off = 0, 0, 0, 0
    for ra, rb in zip(rows_a, rows_b):
        if ra == rb and bpa == bpb:
            same += wa
            continue
        for x in range(wa):
            pa, pb = ra[x * bpa:x * bpa + 3], rb[x * bpb:x * bpb + 3]
            d = max(abs(pa[0] - pb[0]), abs(pa[1] - pb[1]), abs(pa[2] - pb[2]))
            worst = max(worst, d)
            same += d == 0
            off += d > 2
            far += d > 8
    total = wa * ha
    return worst, same / total, far / total, off / total


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    mode = argv[3] if len(argv) > 3 else "--same"
    try:
        worst, same, far, off = compare(read_png(argv[1]), read_png(argv[2]))
    except (OSError, ValueError) as e:
        print(f"{argv[1]} / {argv[2]}: {e}")
        return 1
    if mode == "--differ":
        ok = far > 0.01
    else:
        ok = off <= 0.0001 and same >= 0.95
    print(f"{os.path.basename(argv[1])} vs {os.path.basename(argv[2])}: largest difference {worst}, "
          f"{same * 100:.2f} % identical, {off * 100:.3f} % off by more than 2, {far * 100:.2f} % by more than 8: {'ok' if ok else 'FAIL'}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
